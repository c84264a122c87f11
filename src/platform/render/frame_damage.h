#pragma once
// Which pixels of a frame can differ from the frame before. A draw is a sequence of
// units, each composited as a whole (a leaf of vector art, a group); a unit that is new,
// gone or changed (its version, placement on the output, opacity or the part a clip above
// lets through) damages where it was and where it is. Units that changed their drawing
// order damage the whole frame.

#include <vector>

#include "platform/core/geometry.h"
#include "platform/render/picture.h"

namespace pv {

struct DrawnUnit {
  unsigned long id = 0;  // the object's cache serial: one object for as long as it lives
  unsigned long version = 0;
  Matrix device;  // user to output pixels
  double alpha = 1;
  PixelRect bounds;          // every pixel it may touch
  bool approximate = false;  // drawn in motion: drawn again, exactly, once it rests
  bool covers = false;       // opaque over every pixel: what is drawn before it is hidden
  bool sameLook(const DrawnUnit& o) const {
    return id == o.id && version == o.version && device == o.device && alpha == o.alpha &&
           approximate == o.approximate && bounds.x == o.bounds.x && bounds.y == o.bounds.y &&
           bounds.width == o.bounds.width && bounds.height == o.bounds.height;
  }
};

// Rectangles covering every pixel that may differ between the two frames, inside
// `surface`; few and possibly overlapping-free. All of `surface` when the order changed.
std::vector<PixelRect> frameDamage(const std::vector<DrawnUnit>& before,
                                   const std::vector<DrawnUnit>& now, const PixelRect& surface);

}  // namespace pv
