#pragma once
// Vector art as the content library describes it: the leaves of the display tree.
// Coordinates are in the owning clip's space, at the 800 x 480 stage scale.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"

namespace pv {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;  // 0..1
  bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct GradientStop {
  double offset = 0;  // 0..1
  Color color;
};

struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Color color;                            // Solid
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // Linear: from (x0,y0) to (x1,y1)
  double cx = 0, cy = 0, radius = 0;      // Radial: centre and outer radius
  std::vector<GradientStop> stops;        // Linear and Radial
};

enum class LineJoin { Miter, Round, Bevel };

struct Stroke {
  Paint paint;
  double width = 2;
  LineJoin join = LineJoin::Round;
};

// One step of a path: move, line, cubic or quadratic curve, close.
struct PathStep {
  enum class Op { Move, Line, Cubic, Quad, Close };
  Op op = Op::Move;
  std::vector<double> args;  // 2 for Move/Line, 6 for Cubic, 4 for Quad, 0 for Close
};

enum class TextAlign { Left, Center, Right };

struct Shape {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon, Path, Line, Text, Emoji };
  Kind kind = Kind::Rect;

  // Rect, RoundRect, Text: the box. Ellipse: the box around the ellipse.
  // Emoji: the square the glyph is centred in.
  Rect box;
  double cornerRadius = 0;     // RoundRect
  std::vector<Point> points;   // Polygon (closed), Line (open polyline)
  std::vector<PathStep> path;  // Path

  std::optional<Paint> fill;
  std::optional<Stroke> stroke;

  // Text and Emoji.
  std::string text;                  // UTF-8
  std::string font = "DejaVu Sans";  // Pango family, e.g. "DejaVu Sans Bold"
  double size = 16;                  // pixels
  Color color;                       // text colour
  TextAlign align = TextAlign::Left;

  bool isGlyph() const { return kind == Kind::Text || kind == Kind::Emoji; }
};

}  // namespace pv
