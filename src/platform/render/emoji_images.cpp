#include "platform/render/emoji_images.h"

#include <algorithm>
#include <cmath>

namespace pv {
namespace {

// The colour-emoji font's bitmaps are 136 pixels across: drawn at that size each glyph is
// its own pixels, and scaling down from there keeps the detail the font has.
constexpr double kImageSide = 136;
// A pixel of room around the glyph for the filter to fade into.
constexpr int kMargin = 1;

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
  const double side = std::max(ink.width, ink.height);
  const double scale = side > 0 ? kImageSide / side : 1;
  image.perPixel = 1 / scale;
  image.x = ink.x - kMargin * image.perPixel;
  image.y = ink.y - kMargin * image.perPixel;
  image.width = static_cast<int>(std::ceil(ink.width * scale)) + 2 * kMargin;
  image.height = static_cast<int>(std::ceil(ink.height * scale)) + 2 * kMargin;
  image.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_t* cr = cairo_create(image.surface);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -image.x, -image.y);
  cairo_set_source_rgba(cr, fallback.r, fallback.g, fallback.b, fallback.a);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout);
  cairo_destroy(cr);
  cairo_surface_flush(image.surface);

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
