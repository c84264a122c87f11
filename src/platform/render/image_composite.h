#pragma once
// A picture laid onto a Cairo context's target by pixman, straight into the target's
// pixels and in bands of rows at once (bands.h), when it covers enough of it for the
// split to pay: Cairo would do the same with pixman, on one thread.

#include <cairo.h>

#include "platform/core/shape.h"
#include "platform/render/picture.h"

namespace pv {

struct ImageComposite {
  cairo_surface_t* source = nullptr;  // an ARGB32 image
  cairo_matrix_t toTarget{};          // from the source's pixels to the target's
  bool filtered = true;               // resampled bilinearly, else from the nearest pixel
  double alpha = 1;
  bool copy = false;  // the source's pixels replace the target's (an opaque picture)
  PixelRect area;     // every target pixel it may touch
};

// Draws it through cr's clip and returns true; false, having drawn nothing, when it is too
// small to be worth splitting, or cr's target or clip are not plain whole pixels (an image
// surface with no offset, clipped to whole-pixel rectangles): Cairo draws it then.
bool compositeInBands(cairo_t* cr, const ImageComposite& c);

// The same for a rectangle of user space filled with one colour over what lies beneath
// (a fade, the black ground): false when it is small, or its edges are not whole pixels.
bool fillInBands(cairo_t* cr, const Rect& box, const Color& color);

}  // namespace pv
