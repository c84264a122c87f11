#include "platform/render/picture.h"

#include <cstdint>
#include <utility>

#include "platform/render/paged_surface.h"

namespace pv {

Picture::Picture(PixelRect rect, Memory memory) : rect_(rect) {
  if (rect.empty()) return;
  surface_ = memory == Memory::OwnPages
                 ? createPagedSurface(rect.width, rect.height)
                 : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
}

Picture::~Picture() {
  if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)),
      rect_(o.rect_),
      opaque_(o.opaque_),
      soft_(o.soft_) {}

Picture& Picture::operator=(Picture&& o) noexcept {
  if (this != &o) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(o.surface_, nullptr);
    rect_ = o.rect_;
    opaque_ = o.opaque_;
    soft_ = o.soft_;
  }
  return *this;
}

size_t Picture::bytes() const {
  return surface_ ? static_cast<size_t>(cairo_image_surface_get_stride(surface_)) *
                        static_cast<size_t>(rect_.height)
                  : 0;
}

void Picture::noteOpacity() {
  opaque_ = false;
  if (!surface_) return;
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < rect_.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < rect_.width; ++x)
      if ((row[x] >> 24) != 0xff) return;
  }
  opaque_ = true;
}

void Picture::composite(cairo_t* cr, double alpha, int dx, int dy) const {
  if (!surface_ || alpha <= 0) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Whole-pixel offsets only: the copy is exact, no resampling.
  cairo_set_source_surface(cr, surface_, rect_.x + dx, rect_.y + dy);
  if (alpha >= 1 && opaque_) {
    // Over what lies beneath, an opaque picture is its own pixels: a plain copy.
    cairo_rectangle(cr, rect_.x + dx, rect_.y + dy, rect_.width, rect_.height);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
  } else if (alpha >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace pv

namespace pv {

void Picture::compositeTransformed(cairo_t* cr, double alpha,
                                   const cairo_matrix_t& toDevice) const {
  if (!surface_ || alpha <= 0) return;
  cairo_save(cr);
  cairo_set_matrix(cr, &toDevice);
  cairo_set_source_surface(cr, surface_, rect_.x, rect_.y);
  cairo_pattern_set_filter(cairo_get_source(cr), soft_ ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
  if (alpha >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace pv
