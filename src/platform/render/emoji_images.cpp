#include "platform/render/emoji_images.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

EmojiImages::~EmojiImages() {
  for (Kept& k : images_) cairo_surface_destroy(k.image.surface);
}

const EmojiImages::Image& EmojiImages::imageOf(const std::string& key, PangoLayout* layout,
                                               const Rect& ink, const Color& fallback) {
  auto it =
      std::find_if(images_.begin(), images_.end(), [&](const Kept& k) { return k.key == key; });
  if (it != images_.end()) {
    images_.splice(images_.begin(), images_, it);
    return images_.front().image;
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

  bytes_ += static_cast<size_t>(cairo_image_surface_get_stride(image.surface)) * image.height;
  images_.push_front(Kept{key, image});
  while (bytes_ > kBudget && images_.size() > 1) {
    const Kept& last = images_.back();
    bytes_ -=
        static_cast<size_t>(cairo_image_surface_get_stride(last.image.surface)) * last.image.height;
    cairo_surface_destroy(last.image.surface);
    images_.pop_back();
  }
  return images_.front().image;
}

}  // namespace pv
