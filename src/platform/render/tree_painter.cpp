/*
 * Walks the tree depth first, drawing an object's own shapes before its children, so children lie
 * on top. Transforms and clips nest through Cairo's saved state.
 */
#include "platform/render/tree_painter.h"

namespace pv {

void TreePainter::paint(cairo_t* cr, const DisplayObject& object) {
  if (!object.visible() || object.alpha() <= 0) return;
  cairo_save(cr);
  const Matrix m = object.localMatrix();
  const cairo_matrix_t local{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &local);
  // Set after the transform, so the rectangle is in the object's own space and also cuts its
  // children.
  if (const auto& clip = object.clipRect()) {
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
    cairo_clip(cr);
  }
  // Translucent art is laid over as a whole, as the game draws it.
  const bool group = object.alpha() < 1;
  if (group) cairo_push_group(cr);
  if (Graphic* art = const_cast<DisplayObject&>(object).asGraphic())
    for (const Shape& shape : art->shapes()) shapes_.paint(cr, shape);
  for (const auto& child : object.children()) paint(cr, *child);
  if (group) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, object.alpha());
  }
  cairo_restore(cr);
}

}  // namespace pv
