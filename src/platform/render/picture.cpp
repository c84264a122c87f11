/*
 * Keeps one surface together with the device pixels it covers, and lays it onto a Cairo context.
 * The pixels are taken at construction, or later through reserved() and take(); until then, as for
 * an empty rectangle, surface_ is null and compositing does nothing. Once the surface is drawn,
 * noteOpacity() decides whether composite() may copy instead of blend. Both ways of compositing
 * offer the job to compositeInBands() first and fall back on Cairo when it declines.
 */
#include "platform/render/picture.h"

#include <cstdint>
#include <utility>

#include "platform/render/image_composite.h"
#include "platform/render/paged_surface.h"

namespace pv {

Picture::Picture(PixelRect rect, Memory memory) : rect_(rect) {
  if (rect.empty()) return;
  surface_ = memory == Memory::OwnPages
                 ? createPagedSurface(rect.width, rect.height)
                 : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rect.width, rect.height);
}

Picture Picture::reserved(PixelRect rect) {
  Picture p;
  p.rect_ = rect;
  p.reserved_ = !rect.empty();
  return p;
}

bool Picture::take() {
  if (!reserved_) return surface_ != nullptr;
  reserved_ = false;
  surface_ = createPagedSurface(rect_.width, rect_.height);
  return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
}

Picture::~Picture() {
  if (surface_) cairo_surface_destroy(surface_);
}

Picture::Picture(Picture&& o) noexcept
    : surface_(std::exchange(o.surface_, nullptr)),
      rect_(o.rect_),
      reserved_(std::exchange(o.reserved_, false)),
      opaque_(o.opaque_),
      soft_(o.soft_) {}

Picture& Picture::operator=(Picture&& o) noexcept {
  // Without this test, a picture moved onto itself would destroy the surface it goes on to keep.
  if (this != &o) {
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = std::exchange(o.surface_, nullptr);
    rect_ = o.rect_;
    reserved_ = std::exchange(o.reserved_, false);
    opaque_ = o.opaque_;
    soft_ = o.soft_;
  }
  return *this;
}

size_t Picture::bytes() const {
  // Pages still to be taken count as if they were there: 100 by 50 pixels are 400 bytes times 50
  // rows, 20000 in all.
  if (reserved_)
    return static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, rect_.width)) *
           static_cast<size_t>(rect_.height);
  return surface_ ? static_cast<size_t>(cairo_image_surface_get_stride(surface_)) *
                        static_cast<size_t>(rect_.height)
                  : 0;
}

void Picture::noteOpacity() {
  // Stays false unless the scan gets past the last pixel; the first one whose top byte, the alpha,
  // is not 0xff ends it.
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
  ImageComposite big;
  big.source = surface_;
  cairo_matrix_init_translate(&big.toTarget, rect_.x + dx, rect_.y + dy);
  big.alpha = alpha;
  big.copy = opaque_;
  big.area = rect_.shifted(dx, dy);
  if (compositeInBands(cr, big)) return;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // Whole-pixel offsets only: the copy is exact, no resampling.
  cairo_set_source_surface(cr, surface_, rect_.x + dx, rect_.y + dy);
  if (alpha >= 1 && opaque_) {
    // Over what lies beneath, an opaque picture is its own pixels: a plain copy.
    cairo_rectangle(cr, rect_.x + dx, rect_.y + dy, rect_.width, rect_.height);
    // SOURCE replaces whatever the paint reaches, and beyond the surface the source is
    // transparent: without this clip, the rest of cr's clip would be wiped.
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
  ImageComposite big;
  big.source = surface_;
  cairo_matrix_init_translate(&big.toTarget, rect_.x, rect_.y);
  // The translation applies first, then toDevice: at twice the size, a picture with rect_.x = 10
  // starts at device x 20. copy stays false even for an opaque picture, since its resampled edges
  // may be translucent and have to blend.
  cairo_matrix_multiply(&big.toTarget, &big.toTarget, &toDevice);
  big.filtered = !soft_;
  big.alpha = alpha;
  const Matrix toTarget{big.toTarget.xx, big.toTarget.yx, big.toTarget.xy,
                        big.toTarget.yy, big.toTarget.x0, big.toTarget.y0};
  // The filter reaches a pixel beyond the picture's edge.
  big.area = PixelRect::around(toTarget.applyToRect(Rect{0, 0, static_cast<double>(rect_.width),
                                                         static_cast<double>(rect_.height)}),
                               1);
  if (compositeInBands(cr, big)) return;
  cairo_save(cr);
  // Replaces cr's own matrix, and comes before the source because Cairo ties a pattern to the user
  // space in force when it is set.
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
