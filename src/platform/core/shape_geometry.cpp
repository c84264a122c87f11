/*
 * Turns shapes into Cairo paths and answers hit tests and bounds from those same paths, so
 * measuring follows the traced outline. traceShapePath only appends to the context's current path;
 * the caller clears it first and then fills, strokes or measures. The measuring functions share
 * one scratch context and clear its path before and after use. Text and emoji have no path here
 * and are represented by their box.
 */
#include "platform/core/shape_geometry.h"

#include <cmath>

namespace pv {
namespace {

// One scratch context for measuring; everything runs on the single event thread.
cairo_t* scratch() {
  // Created on first use and kept for the life of the process. One pixel is enough because the
  // fill, stroke and extents queries ignore the surface size.
  static cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  static cairo_t* cr = cairo_create(surface);
  return cr;
}

void traceRoundRect(cairo_t* cr, const Rect& r, double radius) {
  // Keeps opposite corners from overlapping: a radius of 30 on a 100 by 20 box becomes 10, and a
  // negative one becomes 0.
  const double rr = std::max(0.0, std::min({radius, r.width / 2, r.height / 2}));
  cairo_new_sub_path(cr);
  // Cairo's angles grow from the x axis towards positive y, which is down, so the corners run top
  // right, bottom right, bottom left, top left. Cairo joins each arc to the previous one with a
  // straight edge.
  cairo_arc(cr, r.right() - rr, r.y + rr, rr, -M_PI / 2, 0);
  cairo_arc(cr, r.right() - rr, r.bottom() - rr, rr, 0, M_PI / 2);
  cairo_arc(cr, r.x + rr, r.bottom() - rr, rr, M_PI / 2, M_PI);
  cairo_arc(cr, r.x + rr, r.y + rr, rr, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void traceEllipse(cairo_t* cr, const Rect& r) {
  // A zero scale would put the context into a lasting error state, and the scratch context is
  // reused for later shapes.
  if (r.width <= 0 || r.height <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
  cairo_scale(cr, r.width / 2, r.height / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Undoes the scaling but keeps the path, so a later stroke has an even width instead of one
  // stretched with the ellipse.
  cairo_restore(cr);
}

// Reads args without checking their number, so each step must hold as many as its op needs.
void tracePath(cairo_t* cr, const std::vector<PathStep>& steps) {
  for (const PathStep& s : steps) {
    const auto& a = s.args;
    switch (s.op) {
      case PathStep::Op::Move:
        cairo_move_to(cr, a[0], a[1]);
        break;
      case PathStep::Op::Line:
        cairo_line_to(cr, a[0], a[1]);
        break;
      case PathStep::Op::Cubic:
        cairo_curve_to(cr, a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
      case PathStep::Op::Quad: {
        // Raise the quadratic to a cubic from the current point.
        double x0 = a[0], y0 = a[1];
        // From (0,0) with control (3,3) and end (6,0), the cubic's controls become (2,2) and
        // (4,2). Without a current point the curve starts at its own control point.
        if (cairo_has_current_point(cr)) cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (a[0] - x0), y0 + 2.0 / 3 * (a[1] - y0),
                       a[2] + 2.0 / 3 * (a[0] - a[2]), a[3] + 2.0 / 3 * (a[1] - a[3]), a[2], a[3]);
        break;
      }
      case PathStep::Op::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

}  // namespace

void setStrokeStyle(cairo_t* cr, const Stroke& stroke) {
  cairo_set_line_width(cr, stroke.width);
  // Indexed by LineJoin, so the entries must keep that enum's order.
  static const cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                            CAIRO_LINE_JOIN_BEVEL};
  cairo_set_line_join(cr, joins[static_cast<int>(stroke.join)]);
  cairo_set_line_cap(cr,
                     stroke.join == LineJoin::Round ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
}

void traceShapePath(cairo_t* cr, const Shape& shape) {
  switch (shape.kind) {
    case Shape::Kind::Rect:
      cairo_rectangle(cr, shape.box.x, shape.box.y, shape.box.width, shape.box.height);
      break;
    case Shape::Kind::RoundRect:
      traceRoundRect(cr, shape.box, shape.cornerRadius);
      break;
    case Shape::Kind::Ellipse:
      traceEllipse(cr, shape.box);
      break;
    case Shape::Kind::Polygon:
    case Shape::Kind::Line:
      for (size_t i = 0; i < shape.points.size(); ++i) {
        if (i == 0)
          cairo_move_to(cr, shape.points[i].x, shape.points[i].y);
        else
          cairo_line_to(cr, shape.points[i].x, shape.points[i].y);
      }
      // A Line stays open, so its stroke does not join the last point to the first.
      if (shape.kind == Shape::Kind::Polygon && !shape.points.empty()) cairo_close_path(cr);
      break;
    case Shape::Kind::Path:
      tracePath(cr, shape.path);
      break;
    case Shape::Kind::Text:
    case Shape::Kind::Emoji:
      break;
  }
}

bool shapeContains(const Shape& shape, Point p) {
  if (shape.isGlyph()) return shape.box.contains(p);
  cairo_t* cr = scratch();
  cairo_new_path(cr);
  traceShapePath(cr, shape);
  bool hit = false;
  // A line is only ever stroked; everything else hits inside its fill area, drawn or not
  // (an unfilled outline still encloses what the player sees as the object).
  if (shape.kind != Shape::Kind::Line) hit = cairo_in_fill(cr, p.x, p.y);
  if (!hit && shape.stroke) {
    setStrokeStyle(cr, *shape.stroke);
    // Uses the width, join and cap just set, so a click on the outer half of a thick outline still
    // counts.
    hit = cairo_in_stroke(cr, p.x, p.y);
  }
  cairo_new_path(cr);
  return hit;
}

// Includes the stroke's width: a 10 by 10 rectangle at the origin with a stroke of 2 gives -1, -1,
// 12, 12. A shape with no stroke is measured by its path alone, whether or not it has a fill.
Rect shapeBounds(const Shape& shape) {
  if (shape.isGlyph()) return shape.box;
  cairo_t* cr = scratch();
  cairo_new_path(cr);
  traceShapePath(cr, shape);
  double x1, y1, x2, y2;
  if (shape.stroke) {
    setStrokeStyle(cr, *shape.stroke);
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
  } else {
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  }
  cairo_new_path(cr);
  return Rect{x1, y1, x2 - x1, y2 - y1};
}

// Gives a box around whatever shapeContains can hit, with a small margin, so a point outside it
// can be dismissed without tracing the path.
Rect shapeHitBox(const Shape& shape) {
  // Cairo keeps coordinates in 24.8 fixed point; a quarter unit is far beyond its rounding.
  constexpr double margin = 0.25;
  BoundsBuilder bb;
  if (shape.isGlyph()) {
    bb.add(shape.box);
  } else {
    cairo_t* cr = scratch();
    cairo_new_path(cr);
    traceShapePath(cr, shape);
    double x1, y1, x2, y2;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    bb.add(Rect{x1, y1, x2 - x1, y2 - y1});
    if (shape.stroke) {
      setStrokeStyle(cr, *shape.stroke);
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
      // Cairo reports an empty stroke, such as one of zero width, as all zeros; adding that would
      // drag the box to the origin.
      if (x2 > x1 || y2 > y1) bb.add(Rect{x1, y1, x2 - x1, y2 - y1});
    }
    cairo_new_path(cr);
  }
  const Rect r = bb.rect();
  // The margin goes on each side, so a 10 by 10 box at (5,5) becomes 10.5 by 10.5 at (4.75,4.75).
  return Rect{r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
}

}  // namespace pv
