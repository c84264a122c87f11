/*
 * Unites the boxes of a Graphic's own shapes with those of its drawable children, multiplying
 * matrices on the way down so that each box is mapped straight to the device. The clip comes last,
 * on the united box, so it cuts everything gathered below the object. Only children are tested
 * with drawsAnything; the object passed in is measured even when hidden.
 */
#include "platform/render/subtree_bounds.h"

#include <cmath>

namespace pv {
namespace {

std::optional<Rect> intersect(const Rect& a, const Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  // Boxes that merely touch do not overlap: spans 0..10 and 10..20 give l = r = 10, hence nullopt.
  if (r <= l || btm <= t) return std::nullopt;
  return Rect{l, t, r - l, btm - t};
}

}  // namespace

bool drawsAnything(const DisplayObject& object) {
  // Written as a negation so that a NaN alpha also counts as not drawn.
  if (!object.visible() || !(object.alpha() > 0)) return false;
  const Matrix m = object.localMatrix();
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && m.invertible();
}

std::optional<Rect> subtreeBounds(const DisplayObject& object, const Matrix& toDevice,
                                  ShapePainter& painter, bool ownClip) {
  BoundsBuilder bb;
  if (const auto* g = dynamic_cast<const Graphic*>(&object)) {
    const std::vector<Shape>& shapes = g->shapes();
    const std::vector<Rect>& boxes = g->drawnBoxes();
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Shape& s = shapes[i];
      const Rect r = s.isGlyph() ? painter.paintedBounds(s) : boxes[i];
      if (r.width > 0 || r.height > 0) bb.add(toDevice.applyToRect(r));
    }
  }
  for (const DisplayObject::Ptr& child : object.children()) {
    if (!drawsAnything(*child)) continue;
    if (auto r = subtreeBounds(*child, toDevice * child->localMatrix(), painter)) bb.add(*r);
  }
  if (bb.empty()) return std::nullopt;
  if (const auto& clip = object.clipRect(); clip && ownClip)
    return intersect(bb.rect(), toDevice.applyToRect(*clip));
  return bb.rect();
}

}  // namespace pv
