#pragma once
// Text and colour-emoji layouts made with Pango and kept between frames: shaping a string
// costs far more than drawing its glyphs, and a room shows the same labels every frame.
// Layouts are made without hinting, so a label has the same shape at every output size.

#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>

#include "platform/core/shape.h"

namespace pv {

// Where a text or emoji shape puts its layout, in the shape's space: draw the layout at
// (x, y) scaled by `scale`. `ink` is the area the glyphs cover, `layoutInk` the same in
// the layout's own units.
struct GlyphPlacement {
  PangoLayout* layout = nullptr;
  double x = 0, y = 0, scale = 1;
  Rect ink, layoutInk;
};

class GlyphCache {
 public:
  GlyphCache();
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The layout of a text or emoji shape and its place in the shape's box.
  GlyphPlacement place(const Shape& shape);

  size_t size() const { return layouts_.size(); }

 private:
  struct Laid {
    PangoLayout* layout = nullptr;
    Rect ink, logical;  // in layout pixels
  };
  const Laid& layoutFor(const Shape& shape);

  PangoContext* context_ = nullptr;
  std::unordered_map<std::string, Laid> layouts_;
};

}  // namespace pv
