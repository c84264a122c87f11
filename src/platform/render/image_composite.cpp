/*
 * Lays a picture or a flat colour straight into a Cairo image target's pixels with pixman, its
 * rows shared out through Bands. Both entry points first test what could rule this out and return
 * false with nothing drawn, so that Cairo can do the job instead. Only then do they flush the
 * target, let each band cut the rectangles of a BandSplit to its own rows and fill those, and mark
 * the target dirty.
 */
#include "platform/render/image_composite.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/band_split.h"
#include "platform/render/bands.h"
#include "platform/render/plain_over.h"

namespace pv {
namespace {

// A pixman view of the surface's own pixels, not a copy: unreferencing it frees only the view, and
// the surface has to outlive it.
pixman_image_t* imageOf(cairo_surface_t* s) {
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, cairo_image_surface_get_width(s),
                                  cairo_image_surface_get_height(s),
                                  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s)),
                                  cairo_image_surface_get_stride(s));
}

// The stride counts bytes, so the row is found on the byte pointer before the cast, and x then
// steps by whole pixels. Nothing is bounds-checked: the coordinates must lie inside the surface.
uint32_t* pixelAt(cairo_surface_t* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                     static_cast<long>(y) * cairo_image_surface_get_stride(s)) +
         x;
}

// Pixman's plain C build takes its slow general path for an OVER at one alpha or of one
// colour; the browser's pixman is that build (see plain_over.h). Natively its SIMD paths
// are quicker than these loops.
#ifdef __EMSCRIPTEN__
constexpr bool kPlainOver = true;
#else
constexpr bool kPlainOver = false;
#endif

}  // namespace

bool compositeInBands(cairo_t* cr, const ImageComposite& c) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (!c.source || !plainImage(target) || !plainImage(c.source) || !(c.alpha > 0)) return false;
  const PixelRect bounds = boundsOf(target);
  BandSplit parts;
  if (!splitIntoBands(cr, c.area, bounds, parts)) return false;
  cairo_matrix_t toSource = c.toTarget;
  // Pixman asks where in the source each target pixel comes from, the reverse of toTarget. A
  // matrix that flattens the picture has no inverse and is left to Cairo.
  if (cairo_matrix_invert(&toSource) != CAIRO_STATUS_SUCCESS) return false;
  // Moved by whole pixels only: copied pixel for pixel, with no filter.
  const cairo_matrix_t& m = c.toTarget;
  const bool shifted =
      m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && wholePixel(m.x0) && wholePixel(m.y0);
  // For a shifted picture the offset is taken off the source position: with x0 = 30, target pixel
  // 35 reads source pixel 5. Otherwise both stay 0, since the transform already holds the offset.
  const int dx = shifted ? static_cast<int>(m.x0) : 0, dy = shifted ? static_cast<int>(m.y0) : 0;
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = pixman_double_to_fixed(toSource.xx);
  transform.matrix[0][1] = pixman_double_to_fixed(toSource.xy);
  transform.matrix[0][2] = pixman_double_to_fixed(toSource.x0);
  transform.matrix[1][0] = pixman_double_to_fixed(toSource.yx);
  transform.matrix[1][1] = pixman_double_to_fixed(toSource.yy);
  transform.matrix[1][2] = pixman_double_to_fixed(toSource.y0);
  // SRC overwrites, so it is right only for an opaque picture at full alpha. Pixels outside the
  // source read as transparent and would wipe the target, so a caller that sets copy must keep
  // area within the source.
  const pixman_op_t op = c.copy && c.alpha >= 1 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  // Rounded to 16 bits: an alpha of 0.5 gives 32767.5, so 0x8000, and alpha8 is 0x80.
  const uint16_t alpha16 = static_cast<uint16_t>(std::lround(std::min(c.alpha, 1.0) * 0xffff));
  const uint32_t alpha8 = alpha16 >> 8;  // the mask's alpha as pixman's combiner takes it
  const bool plainOver = kPlainOver && shifted && op == PIXMAN_OP_OVER && c.alpha < 1;

  cairo_surface_flush(target);
  cairo_surface_flush(c.source);
  // Each band with pixman images of its own (their counts are not shared between threads)
  // over the same pixels, writing rows of its own.
  Bands::shared().run([&](int band) {
    pixman_image_t* src = imageOf(c.source);
    if (!shifted) {
      pixman_image_set_transform(src, &transform);
      pixman_image_set_filter(src, c.filtered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                              nullptr, 0);
    }
    pixman_image_t* mask = nullptr;
    if (c.alpha < 1) {
      const pixman_color_t alpha{0, 0, 0, alpha16};
      mask = pixman_image_create_solid_fill(&alpha);
    }
    pixman_image_t* dst = imageOf(target);
    // Outside the source there is nothing to lay over the target.
    const PixelRect sourceArea = boundsOf(c.source).shifted(dx, dy);
    for (const PixelRect& r : parts.rects) {
      const PixelRect piece = r.intersect(parts.rows(band, bounds));
      if (piece.empty()) continue;
      if (plainOver) {
        const PixelRect laid = piece.intersect(sourceArea);
        for (int y = laid.y; y < laid.bottom(); ++y)
          plain_over::imageRow(pixelAt(target, laid.x, y), pixelAt(c.source, laid.x - dx, y - dy),
                               laid.width, alpha8);
        continue;
      }
      pixman_image_composite32(op, src, mask, dst, piece.x - dx, piece.y - dy, 0, 0, piece.x,
                               piece.y, piece.width, piece.height);
    }
    pixman_image_unref(dst);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(src);
  });
  // The pixels were written behind Cairo's back, so it has to be told before it uses this target
  // again.
  cairo_surface_mark_dirty(target);
  return true;
}

bool fillInBands(cairo_t* cr, const Rect& box, const Color& color) {
  cairo_surface_t* target = cairo_get_target(cr);
  if (!plainImage(target) || !(color.a > 0)) return false;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  if (m.xy != 0 || m.yx != 0) return false;
  // Whole pixels to within a rounding error of the scale.
  auto snapped = [](double v, int& out) {
    // An edge at 99.9999999 counts as 100, while one at 10.5 refuses the whole fill. The limit of
    // 2^28 keeps the difference of two edges within an int.
    const double r = std::round(v);
    out = static_cast<int>(r);
    return std::fabs(v - r) < 1e-6 && std::fabs(r) < (1 << 28);
  };
  int l = 0, t = 0, r = 0, b = 0;
  if (!snapped(m.xx * box.x + m.x0, l) || !snapped(m.yy * box.y + m.y0, t) ||
      !snapped(m.xx * box.right() + m.x0, r) || !snapped(m.yy * box.bottom() + m.y0, b))
    return false;
  // A negative scale swaps the edges: with xx = -1 and x0 = 100, a box from 10 to 30 gives l = 90
  // and r = 70, hence x = 70 and width 20.
  const PixelRect area{std::min(l, r), std::min(t, b), std::abs(r - l), std::abs(b - t)};
  const PixelRect bounds = boundsOf(target);
  BandSplit parts;
  if (!splitIntoBands(cr, area, bounds, parts)) return false;
  // Premultiplied, as pixman takes colours.
  auto channel = [&](double v) { return static_cast<uint16_t>(std::lround(v * color.a * 0xffff)); };
  // Red 1, green 0.5 and blue 0 at alpha 0.5 become 0x8000, 0x4000, 0 and 0x8000, which the 8-bit
  // form below packs as 0x80804000.
  const pixman_color_t fill{channel(color.r), channel(color.g), channel(color.b),
                            static_cast<uint16_t>(std::lround(color.a * 0xffff))};
  const pixman_op_t op = color.a >= 1 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
  cairo_surface_flush(target);
  // The colour as pixman's combiner takes it: 8 bits a channel.
  const uint32_t colour = static_cast<uint32_t>(fill.alpha >> 8) << 24 |
                          static_cast<uint32_t>(fill.red >> 8) << 16 |
                          static_cast<uint32_t>(fill.green >> 8) << 8 | (fill.blue >> 8);
  const bool plainOver = kPlainOver && op == PIXMAN_OP_OVER;
  Bands::shared().run([&](int band) {
    pixman_image_t* src = pixman_image_create_solid_fill(&fill);
    pixman_image_t* dst = imageOf(target);
    for (const PixelRect& p : parts.rects) {
      const PixelRect piece = p.intersect(parts.rows(band, bounds));
      if (piece.empty()) continue;
      if (plainOver) {
        for (int y = piece.y; y < piece.bottom(); ++y)
          plain_over::fillRow(pixelAt(target, piece.x, y), piece.width, colour);
        continue;
      }
      pixman_image_composite32(op, src, nullptr, dst, 0, 0, 0, 0, piece.x, piece.y, piece.width,
                               piece.height);
    }
    pixman_image_unref(dst);
    pixman_image_unref(src);
  });
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace pv
