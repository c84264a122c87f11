#pragma once
// Paints a display tree straight onto any Cairo surface, leaf by leaf, with none of the
// renderer's kept pictures: for pictures made outside the game's frames (its icons), and
// onto a vector surface, where the art stays outlines and gradients. Inner glows are
// left out.

#include <cairo.h>

#include "platform/core/display_object.h"
#include "platform/render/shape_painter.h"

namespace pv {

class TreePainter {
 public:
  // Paints `object` and what lies below it, in its parent's space.
  void paint(cairo_t* cr, const DisplayObject& object);

 private:
  ShapePainter shapes_;
};

}  // namespace pv
