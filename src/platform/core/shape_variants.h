#pragma once
// Art made from other art: a shape moved (the copies of a repeated shape) and a class's
// shapes with some colours changed (a class made like another in other colours).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/shape.h"

namespace pv {

// The shape moved by (dx, dy), its gradients with it.
Shape movedBy(Shape shape, double dx, double dy);

// Colour changes read from content: {"#from": "#to", ...}. A six-digit "#rrggbb" changes
// that colour at any opacity and keeps the opacity; an eight-digit one only that exact
// colour and opacity.
class ColorMap {
 public:
  // Throws ContentError "file:line: what" at the line of `owner`.
  static ColorMap read(const nlohmann::json& map, const std::string& file,
                       const nlohmann::json& owner);

  // The shape with every mapped colour changed: fills, strokes, gradient stops, text.
  Shape applied(Shape shape);
  // The first colour no shape had, as written, or "" when each changed something.
  std::string unused() const;

 private:
  struct Change {
    std::string written;  // the "#from" of the content, for errors
    Color from, to;
    bool anyAlpha = false;
    bool used = false;
  };
  Color changed(const Color& c);
  void change(Paint& paint);

  std::vector<Change> changes_;
};

}  // namespace pv
