#pragma once
// A leaf of art over many pixels painted in bands of rows at once (bands.h), the room's
// walls and floor above all: each band paints every shape into its own rows with a
// painter of its own. Cairo rasterises a row from the shapes alone, so the pixels are
// those one painter makes on its own.

#include <cairo.h>

#include <memory>
#include <vector>

#include "platform/core/shape.h"
#include "platform/render/shape_painter.h"

namespace pv {

class BandShapes {
 public:
  // `first` paints the first band, on the calling thread.
  explicit BandShapes(ShapePainter& first) : first_(first) {}

  // Paints the shapes onto cr's target through its clip, as ShapePainter::paint does one
  // after another, and returns true. Text, whose glyphs one painter caches, and the
  // shapes after it are painted by the first painter alone, once the bands are done.
  // False, having painted nothing, when the shapes before any text cover too few pixels
  // to be worth splitting (or there are none), or cr's target and clip are not plain
  // pixels (bands.h's split).
  bool paint(cairo_t* cr, const std::vector<Shape>& shapes);

  // After a draw: the helpers' painters give back their scratch memory too.
  void trim();

  // The painter of a band (0: the first), for other work split among the helpers; all of
  // them are made first by makePainters(), on the calling thread.
  void makePainters();
  ShapePainter& painterOf(int band);

 private:
  ShapePainter& first_;
  std::vector<std::unique_ptr<ShapePainter>> others_;  // bands 1 and on
};

}  // namespace pv
