#include "platform/render/picture_reuse.h"

#include <cmath>

namespace pv {
namespace {

// A picture grown by more than this looks soft, shrunk by more than this it shimmers:
// past either it is drawn afresh (and kept again at the new size). A glow, soft already,
// may grow and shrink further.
constexpr double kMostGrowth = 1.2, kMostShrink = 0.7;
constexpr double kMostGlowGrowth = 1.6, kMostGlowShrink = 0.6;

Matrix matrixOf(const DevicePlacement& p) {
  return Matrix{p.a, p.b, p.c, p.d, p.ox + p.fx, p.oy + p.fy};
}

bool sameLinear(const DevicePlacement& p, const DevicePlacement& q) {
  constexpr double eps = 1e-9;
  return std::fabs(p.a - q.a) < eps && std::fabs(p.b - q.b) < eps && std::fabs(p.c - q.c) < eps &&
         std::fabs(p.d - q.d) < eps;
}

PixelRect mapped(const PixelRect& r, const Matrix& m, int margin) {
  const Point corners[4] = {
      m.apply({static_cast<double>(r.x), static_cast<double>(r.y)}),
      m.apply({static_cast<double>(r.right()), static_cast<double>(r.y)}),
      m.apply({static_cast<double>(r.x), static_cast<double>(r.bottom())}),
      m.apply({static_cast<double>(r.right()), static_cast<double>(r.bottom())})};
  double l = corners[0].x, t = corners[0].y, rr = l, b = t;
  for (const Point& p : corners) {
    l = std::min(l, p.x), t = std::min(t, p.y), rr = std::max(rr, p.x), b = std::max(b, p.y);
  }
  return PixelRect::around(Rect{l, t, rr - l, b - t}, margin);
}

}  // namespace

bool resamplesWell(const Matrix& made, const Matrix& now, bool soft) {
  if (!made.invertible() || !now.invertible()) return false;
  double most = 0, least = 0;
  (now * made.inverse()).stretches(most, least);
  return most <= (soft ? kMostGlowGrowth : kMostGrowth) &&
         least >= (soft ? kMostGlowShrink : kMostShrink);
}

std::optional<Matrix> restingDevice(const DisplayObject& object, const Matrix& device,
                                    const DisplayObject* root) {
  // device = (above x) * (x's placement) * below, for each x on the way up; swapping in
  // x's resting placement keeps what lies above and below it.
  Matrix at = device, below;
  bool moving = false;
  for (const DisplayObject* x = &object; x; x = x == root ? nullptr : x->parent()) {
    const Matrix local = x->localMatrix();
    const std::optional<Matrix>& rest = x->restingMatrix();
    if (!rest) {
      below = local * below;
      continue;
    }
    if (!local.invertible() || !below.invertible()) return std::nullopt;
    at = at * below.inverse() * local.inverse() * *rest * below;
    below = *rest * below;
    moving = true;
  }
  if (!moving) return std::nullopt;
  return at;
}

PictureReuse reuseOf(const CacheEntry& entry, unsigned long version, const cairo_matrix_t& device,
                     const PixelRect& limit) {
  PictureReuse reuse;
  if (!entry.hasPicture || entry.pictureVersion != version) return reuse;
  const DevicePlacement at = DevicePlacement::of(device);
  const DevicePlacement& made = entry.pictureAt;
  auto shiftedBy = [&](int dx, int dy, PictureReuse::Kind kind) {
    const PixelRect needed = entry.bounds.shifted(dx, dy).intersect(limit);
    if (!entry.picture.rect().shifted(dx, dy).covers(needed)) return;
    reuse.kind = kind;
    reuse.dx = dx;
    reuse.dy = dy;
    reuse.bounds = entry.bounds.shifted(dx, dy);
  };
  if (made.samePixels(at)) {
    // Made in motion, the picture reaches beyond the output: at rest it is made again.
    if (entry.madeMoving && entry.steady(version, at)) return reuse;
    reuse.device = Matrix{device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
    shiftedBy(at.ox - made.ox, at.oy - made.oy, PictureReuse::Kind::Exact);
    return reuse;
  }
  // At rest at a placement of its own: drawn exactly.
  if (entry.steady(version, at)) return reuse;
  if (sameLinear(made, at)) {
    const int dx = static_cast<int>(std::lround(device.x0 - (made.ox + made.fx)));
    const int dy = static_cast<int>(std::lround(device.y0 - (made.oy + made.fy)));
    reuse.device = matrixOf(made);
    reuse.device.tx += dx;
    reuse.device.ty += dy;
    shiftedBy(dx, dy, PictureReuse::Kind::Shifted);
    return reuse;
  }
  const Matrix now{device.xx, device.yx, device.xy, device.yy, device.x0, device.y0};
  const Matrix from = matrixOf(made);
  if (!resamplesWell(from, now, entry.picture.soft())) return reuse;
  const Matrix toDevice = now * from.inverse();
  // Filtering reaches a pixel beyond the picture's edge.
  const PixelRect bounds = mapped(entry.bounds, toDevice, 1);
  // A picture cut at the output's edge has nothing to show of what turns or grows into
  // view from beyond it (beyond the art's own bounds there is nothing to show anyway).
  const PixelRect needed = bounds.intersect(limit);
  if (!needed.empty() &&
      !entry.picture.rect().covers(mapped(needed, toDevice.inverse(), 1).intersect(entry.bounds)))
    return reuse;
  reuse.kind = PictureReuse::Kind::Resampled;
  cairo_matrix_init(&reuse.toDevice, toDevice.a, toDevice.b, toDevice.c, toDevice.d, toDevice.tx,
                    toDevice.ty);
  reuse.device = now;
  reuse.bounds = bounds;
  return reuse;
}

}  // namespace pv
