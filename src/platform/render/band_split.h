#pragma once
// The pixels of a Cairo context's target that a draw inside an area touches, split into
// bands of rows for the helpers (bands.h). Only a plain image target (ARGB32 with no
// device offset) clipped to whole-pixel rectangles is split, and only when enough pixels
// pay for handing the bands over.

#include <cairo.h>

#include <vector>

#include "platform/render/picture.h"

namespace pv {

// A whole number of pixels, small enough for the sums of pixel arithmetic.
bool wholePixel(double v);
// An ARGB32 image surface with its pixels at hand and no device offset.
bool plainImage(cairo_surface_t* s);
// The surface's own pixels.
PixelRect boundsOf(cairo_surface_t* s);

struct BandSplit {
  std::vector<PixelRect> rects;  // cr's clip inside the area
  int top = 0, bottom = 0;       // the rows they span
  // The rows of one band (of Bands::shared().count()), across `bounds`.
  PixelRect rows(int band, const PixelRect& bounds) const;
};

// False when the pixels are too few, or the clip is not whole-pixel rectangles.
bool splitIntoBands(cairo_t* cr, const PixelRect& area, const PixelRect& bounds, BandSplit& out);

}  // namespace pv
