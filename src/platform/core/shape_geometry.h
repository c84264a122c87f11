#pragma once
// The outline of a shape as Cairo sees it. The renderer fills and strokes it; the
// engine uses it to hit-test and measure shapes, so what is hit is what is drawn.

#include <cairo.h>

#include "platform/core/shape.h"

namespace pv {

// Adds the shape's outline to cr's current path (nothing for text and emoji).
void traceShapePath(cairo_t* cr, const Shape& shape);

// Sets line width, join and cap of a stroke, the same for drawing and hit-testing.
void setStrokeStyle(cairo_t* cr, const Stroke& stroke);

// Is the point (in the shape's space) on the drawn fill or stroke? Text and emoji hit by
// their box.
bool shapeContains(const Shape& shape, Point p);

// The box around the drawn shape, strokes included.
Rect shapeBounds(const Shape& shape);

// A box no point that shapeContains hits lies outside of (edges included): the outline
// and its stroke, with a margin for Cairo's fixed-point rounding. The hit test rejects
// on it before it traces the outline.
Rect shapeHitBox(const Shape& shape);

}  // namespace pv
