#pragma once
// The inner-glow filter: a soft rim of colour just inside whatever is drawn. The
// inverse of the picture's coverage is box-blurred (everything outside the picture counts
// as uncovered), scaled by the strength, and painted in the glow colour on top of the
// picture where the picture is (the picture's own coverage does not change).

#include <cairo.h>

#include "platform/core/display_object.h"

namespace pv {

// radiusX/Y: half the box width in device pixels (a 5 px blur is a radius of 2).
void applyInnerGlow(cairo_surface_t* picture, const InnerGlow& glow, int radiusX, int radiusY);

// The box radius, in device pixels, of a blur given in stage pixels at this scale.
int blurRadius(double blur, double scale);

}  // namespace pv
