/*
 * Paints shapes into an image in several bands at once, each through a Cairo surface of its own
 * laid over the target's pixel memory. paint() takes the shapes before the first glyph and checks
 * that target, operator and clip allow a split; until then nothing is drawn, so on false the
 * caller can still paint it all another way. The painters are made before the bands start, because
 * painterOf() may grow others_, which the threads share. The remaining shapes follow on the
 * original context, keeping the list's order.
 */
#include "platform/render/band_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/render/band_split.h"
#include "platform/render/bands.h"

namespace pv {
namespace {

// Anti-aliased edges reach a pixel beyond the geometry; one more covers rounding.
constexpr int kEdgeMargin = 2;

// The device pixels the shapes may touch under cr's matrix.
PixelRect paintedPixels(cairo_t* cr, ShapePainter& painter, const std::vector<Shape>& shapes) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  const Matrix device{m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;
  for (const Shape& s : shapes) {
    const Rect box = device.applyToRect(painter.paintedBounds(s));
    // The first box starts the union; starting from the zeros would stretch it to the origin.
    if (!any) {
      l = box.x, t = box.y, r = box.right(), b = box.bottom();
      any = true;
      continue;
    }
    l = std::min(l, box.x), t = std::min(t, box.y);
    r = std::max(r, box.right()), b = std::max(b, box.bottom());
  }
  return any ? PixelRect::around(Rect{l, t, r - l, b - t}, kEdgeMargin) : PixelRect{};
}

}  // namespace

bool BandShapes::paint(cairo_t* cr, const std::vector<Shape>& shapes) {
  Bands& bands = Bands::shared();
  cairo_surface_t* target = cairo_get_target(cr);
  // Text and what follows it (a card's title, painted over it) are the first painter's.
  const auto glyph =
      std::find_if(shapes.begin(), shapes.end(), [](const Shape& s) { return s.isGlyph(); });
  // The whole list when there is no glyph, and empty when a glyph comes first, which leads to
  // false below.
  const std::vector<Shape> split(shapes.begin(), glyph);
  if (bands.count() == 1 || split.empty() || !plainImage(target) ||
      cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
    return false;
  const PixelRect bounds = boundsOf(target);
  BandSplit parts;
  if (!splitIntoBands(cr, paintedPixels(cr, first_, split), bounds, parts)) return false;
  cairo_matrix_t device;
  cairo_get_matrix(cr, &device);
  makePainters();

  // Cairo has to finish its pending drawing before the pixels are written behind its back, and be
  // told of the change afterwards.
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  bands.run([&](int band) {
    const PixelRect rows = parts.rows(band, bounds);
    if (rows.empty()) return;
    // The band's rows as a surface of their own, placed where they are in the target.
    cairo_surface_t* own =
        cairo_image_surface_create_for_data(data + static_cast<long>(rows.y) * stride,
                                            CAIRO_FORMAT_ARGB32, rows.width, rows.height, stride);
    // Lets each band keep the target's coordinates: with rows.y at 120, device row 120 falls on
    // the first row of this surface.
    cairo_surface_set_device_offset(own, 0, -rows.y);
    cairo_t* bandCr = cairo_create(own);
    for (const PixelRect& r : parts.rects) {
      const PixelRect piece = r.intersect(rows);
      if (!piece.empty()) cairo_rectangle(bandCr, piece.x, piece.y, piece.width, piece.height);
    }
    // The rectangles are device pixels, so the clip is set before the shapes' matrix. If none of
    // them meets this band, the empty path clips everything away.
    cairo_clip(bandCr);
    cairo_set_matrix(bandCr, &device);
    ShapePainter& painter = painterOf(band);
    for (const Shape& s : split) painter.paint(bandCr, s);
    cairo_destroy(bandCr);
    cairo_surface_finish(own);
    cairo_surface_destroy(own);
  });
  cairo_surface_mark_dirty(target);
  for (auto s = glyph; s != shapes.end(); ++s) first_.paint(cr, *s);
  return true;
}

void BandShapes::makePainters() {
  for (int band = 1; band < Bands::shared().count(); ++band) painterOf(band);
}

// Band n lives at others_[n - 1], so band 3 needs three entries. The painters are held by pointer,
// so references handed out stay valid when the vector grows.
ShapePainter& BandShapes::painterOf(int band) {
  if (band == 0) return first_;
  while (static_cast<int>(others_.size()) < band)
    others_.push_back(std::make_unique<ShapePainter>());
  return *others_[band - 1];
}

void BandShapes::trim() {
  for (const auto& painter : others_) painter->trim();
}

}  // namespace pv
