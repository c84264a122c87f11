/*
 * Paints a glow along the inside of a picture's outline, in place. Each pixel's missing coverage
 * goes into a separate float array, which is blurred along rows and then columns, so that
 * uncovered surroundings bleed into the shape. The result, times the strength, decides how far
 * each covered pixel moves towards the glow colour.
 */
#include "platform/render/inner_glow.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pv {
namespace {

// One pass of a box blur along a line of n values `step` apart; values beyond the ends
// count as 1 (uncovered), so shapes that touch the picture's edge glow there too.
void blurLine(float* v, int n, int step, int radius, std::vector<float>& scratch) {
  scratch.resize(static_cast<size_t>(n));
  // The line is copied first because v is overwritten while the window still needs the old values.
  for (int i = 0; i < n; ++i) scratch[static_cast<size_t>(i)] = v[i * step];
  auto at = [&](int i) { return i < 0 || i >= n ? 1.0f : scratch[static_cast<size_t>(i)]; };
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += at(i);
  for (int i = 0; i < n; ++i) {
    v[i * step] = sum * scale;
    // Slides the window by one value instead of adding it up afresh, so the cost does not grow
    // with the radius. With radius 1, the values 0, 0, 1 become 1/3, 1/3, 2/3.
    sum += at(i + radius + 1) - at(i - radius);
  }
}

}  // namespace

int blurRadius(double blur, double scale) {
  // A box is 2 * radius + 1 pixels wide, solved here for the radius: a blur of 5 at scale 2 gives
  // 4.5, rounded to 5. Blurs under a pixel give 0, which skips the pass.
  return std::max(0, static_cast<int>(std::lround((blur * scale - 1) / 2)));
}

void applyInnerGlow(cairo_surface_t* picture, const InnerGlow& glow, int radiusX, int radiusY) {
  cairo_surface_flush(picture);
  const int w = cairo_image_surface_get_width(picture);
  const int h = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  unsigned char* data = cairo_image_surface_get_data(picture);
  if (!data || w <= 0 || h <= 0) return;
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride) + x;
  };

  std::vector<float> rim(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      rim[static_cast<size_t>(y) * w + x] = 1.0f - static_cast<float>(*pixel(x, y) >> 24) / 255.0f;
  std::vector<float> scratch;
  if (radiusX > 0)
    for (int y = 0; y < h; ++y) blurLine(&rim[static_cast<size_t>(y) * w], w, 1, radiusX, scratch);
  if (radiusY > 0)
    for (int x = 0; x < w; ++x) blurLine(&rim[static_cast<size_t>(x)], h, w, radiusY, scratch);

  // Premultiplied ARGB: the glow goes over the picture, masked by the picture's alpha.
  const float gr = static_cast<float>(glow.color.r), gg = static_cast<float>(glow.color.g),
              gb = static_cast<float>(glow.color.b);
  const float ga = static_cast<float>(glow.color.a), strength = static_cast<float>(glow.strength);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint32_t& p = *pixel(x, y);
      const uint32_t a = p >> 24;
      if (a == 0) continue;
      // Clamped before the colour's alpha is applied, so strength cannot push the glow past that
      // alpha: 0.3 at strength 4 is cut to 1, and an alpha of 0.5 then gives 0.5.
      const float k =
          std::min(1.0f, std::max(0.0f, rim[static_cast<size_t>(y) * w + x] * strength)) * ga;
      if (k <= 0) continue;
      auto mix = [&](int shift, float glowChannel) {
        const float c = static_cast<float>((p >> shift) & 0xff);
        const float out = glowChannel * static_cast<float>(a) * k + c * (1 - k);
        // A premultiplied channel may not exceed its alpha; the cap also stops the rounding from
        // spilling into the next channel.
        return static_cast<uint32_t>(std::min(static_cast<float>(a), out + 0.5f)) << shift;
      };
      p = (a << 24) | mix(16, gr) | mix(8, gg) | mix(0, gb);
    }
  }
  cairo_surface_mark_dirty(picture);
}

}  // namespace pv
