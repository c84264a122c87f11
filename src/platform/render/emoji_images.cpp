#include "platform/render/emoji_images.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/paged_surface.h"

namespace pv {
namespace {

// The colour-emoji font's bitmaps are 136 pixels across: drawn at that size each glyph is
// its own pixels, and scaling down from there keeps the detail the font has.
constexpr double kImageSide = 136;
// A pixel of room around the glyph for the filter to fade into.
constexpr int kMargin = 1;

// The layout's only glyph drawn straight from its colour font's bitmap, which lands on the
// glyph's ink. Drawn through Cairo instead, the bitmap would also stay in Cairo's glyph
// cache for as long as the font lives, a second copy of every emoji the game shows.
// False when the layout is not one colour bitmap glyph (then Pango draws it).
bool drawFromFont(PangoLayout* layout, const Rect& ink, EmojiImages::Image& image) {
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
  bool single = run && run->glyphs->num_glyphs == 1;
  // Past the glyph's run only the ends of lines, which have no run.
  while (single && pango_layout_iter_next_run(iter))
    if (pango_layout_iter_get_run_readonly(iter)) single = false;
  pango_layout_iter_free(iter);
  if (!single || !PANGO_IS_CAIRO_FONT(run->item->analysis.font)) return false;
  cairo_scaled_font_t* font =
      pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font));
  if (!font || cairo_scaled_font_get_type(font) != CAIRO_FONT_TYPE_FT) return false;
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  if (!face) return false;
  bool drawn = false;
  if (FT_HAS_COLOR(face) && FT_Load_Glyph(face, run->glyphs->glyphs[0].glyph, FT_LOAD_COLOR) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA && face->glyph->bitmap.width > 0 &&
      face->glyph->bitmap.rows > 0 && ink.width > 0 && ink.height > 0) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    image.width = w + 2 * kMargin;
    image.height = h + 2 * kMargin;
    image.perPixel = std::max(ink.width / w, ink.height / h);
    image.x = ink.x - kMargin * image.perPixel;
    image.y = ink.y - kMargin * image.perPixel;
    image.surface = createPagedSurface(image.width, image.height);
    cairo_surface_flush(image.surface);
    // Premultiplied blue, green, red, alpha: Cairo's own pixels on this byte order.
    unsigned char* pixels = cairo_image_surface_get_data(image.surface);
    const int stride = cairo_image_surface_get_stride(image.surface);
    for (int y = 0; y < h; ++y)
      std::memcpy(pixels + (y + kMargin) * stride + kMargin * 4, bitmap.buffer + y * bitmap.pitch,
                  static_cast<size_t>(w) * 4);
    cairo_surface_mark_dirty(image.surface);
    drawn = true;
  }
  cairo_ft_scaled_font_unlock_face(font);
  return drawn;
}

size_t bytesOf(cairo_surface_t* surface) {
  return static_cast<size_t>(cairo_image_surface_get_stride(surface)) *
         static_cast<size_t>(cairo_image_surface_get_height(surface));
}

// The mean of four premultiplied ARGB pixels, two channels at a time in 16-bit lanes.
uint32_t mean4(uint32_t p, uint32_t q, uint32_t r, uint32_t s) {
  constexpr uint32_t kLanes = 0x00ff00ff, kHalf = 0x00020002;
  const uint32_t lo = (p & kLanes) + (q & kLanes) + (r & kLanes) + (s & kLanes) + kHalf;
  const uint32_t hi =
      ((p >> 8) & kLanes) + ((q >> 8) & kLanes) + ((r >> 8) & kLanes) + ((s >> 8) & kLanes) + kHalf;
  return ((lo >> 2) & kLanes) | (((hi >> 2) & kLanes) << 8);
}

// The image at half its width and height, each pixel the mean of the two by two it
// stands for; an odd last row or column counts the missing pixels as clear.
cairo_surface_t* halved(cairo_surface_t* from) {
  const int w = cairo_image_surface_get_width(from), h = cairo_image_surface_get_height(from);
  const int hw = (w + 1) / 2, hh = (h + 1) / 2;
  cairo_surface_t* to = createPagedSurface(hw, hh);
  cairo_surface_flush(from);
  cairo_surface_flush(to);
  const unsigned char* src = cairo_image_surface_get_data(from);
  unsigned char* dst = cairo_image_surface_get_data(to);
  const int ss = cairo_image_surface_get_stride(from), ds = cairo_image_surface_get_stride(to);
  const std::vector<uint32_t> clear(static_cast<size_t>(w) + 1, 0);
  for (int y = 0; y < hh; ++y) {
    const auto* top = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(2 * y) * ss);
    const uint32_t* below =
        2 * y + 1 < h ? reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(2 * y + 1) * ss)
                      : clear.data();
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * ds);
    for (int x = 0; x < w / 2; ++x)
      out[x] = mean4(top[2 * x], top[2 * x + 1], below[2 * x], below[2 * x + 1]);
    if (w % 2) out[hw - 1] = mean4(top[w - 1], 0, below[w - 1], 0);
  }
  cairo_surface_mark_dirty(to);
  return to;
}

}  // namespace

EmojiImages::~EmojiImages() {
  for (Kept& k : images_) release(k.image);
}

void EmojiImages::release(Image& image) {
  bytes_ -= bytesOf(image.surface);
  cairo_surface_destroy(image.surface);
  for (cairo_surface_t* half : image.halves) {
    bytes_ -= bytesOf(half);
    cairo_surface_destroy(half);
  }
  image.surface = nullptr;
  image.halves.clear();
}

EmojiImages::Level EmojiImages::levelOf(Image& image, double outputPerUnit) {
  // Halved while the copy still has a pixel for every output pixel, down to a few pixels.
  // Sizes that halve the font's bitmap exactly (an emoji of 34 or 68 pixels) land on the
  // edge between two copies, where rounding would choose: the smaller copy is taken up to
  // a fiftieth beyond it, grown by that much (unseen) rather than shrunk by half (where a
  // bilinear filter skips pixels).
  constexpr double kEdge = 1.02;
  size_t level = 0;
  double perPixel = image.perPixel;
  int side = std::max(image.width, image.height);
  while (perPixel * 2 * outputPerUnit <= kEdge && side > 4) {
    ++level;
    perPixel *= 2;
    side = (side + 1) / 2;
  }
  while (image.halves.size() < level) {
    image.halves.push_back(halved(image.halves.empty() ? image.surface : image.halves.back()));
    bytes_ += bytesOf(image.halves.back());
  }
  return Level{level ? image.halves[level - 1] : image.surface, image.x, image.y, perPixel};
}

EmojiImages::Level EmojiImages::imageOf(const std::string& key, PangoLayout* layout,
                                        const Rect& ink, const Color& fallback,
                                        double outputPerUnit) {
  auto it =
      std::find_if(images_.begin(), images_.end(), [&](const Kept& k) { return k.key == key; });
  if (it != images_.end()) {
    images_.splice(images_.begin(), images_, it);
    return levelOf(images_.front().image, outputPerUnit);
  }

  Image image;
  if (!drawFromFont(layout, ink, image)) {
    const double side = std::max(ink.width, ink.height);
    const double scale = side > 0 ? kImageSide / side : 1;
    image.perPixel = 1 / scale;
    image.x = ink.x - kMargin * image.perPixel;
    image.y = ink.y - kMargin * image.perPixel;
    image.width = static_cast<int>(std::ceil(ink.width * scale)) + 2 * kMargin;
    image.height = static_cast<int>(std::ceil(ink.height * scale)) + 2 * kMargin;
    image.surface = createPagedSurface(image.width, image.height);
    cairo_t* cr = cairo_create(image.surface);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -image.x, -image.y);
    cairo_set_source_rgba(cr, fallback.r, fallback.g, fallback.b, fallback.a);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    cairo_surface_flush(image.surface);
  }

  bytes_ += bytesOf(image.surface);
  images_.push_front(Kept{key, image});
  const Level level = levelOf(images_.front().image, outputPerUnit);
  while (bytes_ > kBudget && images_.size() > 1) {
    release(images_.back().image);
    images_.pop_back();
  }
  return level;
}

}  // namespace pv
