#include "platform/render/picture.h"

#include <utility>

namespace pv {

Picture::Picture(PixelRect rect) : rect_(rect) {
  if (!rect.empty())
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
}

Picture::~Picture() {
  if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)), rect_(o.rect_) {}

Picture& Picture::operator=(Picture&& o) noexcept {
  if (this != &o) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(o.surface_, nullptr);
    rect_ = o.rect_;
  }
  return *this;
}

size_t Picture::bytes() const {
  return surface_ ? static_cast<size_t>(cairo_image_surface_get_stride(surface_)) *
                        static_cast<size_t>(rect_.height)
                  : 0;
}

void Picture::composite(cairo_t* cr, double alpha, int dx, int dy) const {
  if (!surface_ || alpha <= 0) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Whole-pixel offsets only: the copy is exact, no resampling.
  cairo_set_source_surface(cr, surface_, rect_.x + dx, rect_.y + dy);
  if (alpha >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace pv
