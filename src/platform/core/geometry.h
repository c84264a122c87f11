#pragma once
// Points, rectangles and 2D affine matrices for the display tree.

#include <algorithm>
#include <cmath>
#include <limits>

namespace pv {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  bool containsWithEdges(Point p) const {
    return p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
  }
};

// Accumulates points into the smallest enclosing rectangle; empty until one is added.
class BoundsBuilder {
 public:
  void add(Point p) {
    minX_ = std::min(minX_, p.x);
    minY_ = std::min(minY_, p.y);
    maxX_ = std::max(maxX_, p.x);
    maxY_ = std::max(maxY_, p.y);
  }
  void add(const Rect& r) {
    add(Point{r.x, r.y});
    add(Point{r.right(), r.bottom()});
  }
  bool empty() const { return minX_ > maxX_; }
  Rect rect() const { return empty() ? Rect{} : Rect{minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }

 private:
  double minX_ = std::numeric_limits<double>::infinity();
  double minY_ = std::numeric_limits<double>::infinity();
  double maxX_ = -std::numeric_limits<double>::infinity();
  double maxY_ = -std::numeric_limits<double>::infinity();
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty (the same layout as cairo_matrix_t).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scale, then rotate (degrees, clockwise on screen), then translate.
  static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotation) {
    const double r = rotation * M_PI / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return Matrix{cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }

  bool operator==(const Matrix& m) const {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
  }
  bool operator!=(const Matrix& m) const { return !(*this == m); }

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // this * m: apply m first, then this.
  Matrix operator*(const Matrix& m) const {
    return Matrix{a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
                  b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }

  bool invertible() const { return std::fabs(a * d - b * c) > 1e-12; }

  // The most and the least the linear part stretches any direction (its singular values).
  void stretches(double& most, double& least) const {
    const double p = a * a + b * b, q = c * c + d * d, r = a * c + b * d;
    const double mean = (p + q) / 2, spread = std::sqrt((p - q) * (p - q) / 4 + r * r);
    most = std::sqrt(mean + spread);
    least = std::sqrt(std::max(0.0, mean - spread));
  }

  Matrix inverse() const {
    const double det = a * d - b * c;
    if (std::fabs(det) < 1e-12) return Matrix{0, 0, 0, 0, 0, 0};
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }

  // The axis-aligned box around a transformed rectangle.
  Rect applyToRect(const Rect& r) const {
    BoundsBuilder bb;
    bb.add(apply({r.x, r.y}));
    bb.add(apply({r.right(), r.y}));
    bb.add(apply({r.x, r.bottom()}));
    bb.add(apply({r.right(), r.bottom()}));
    return bb.rect();
  }
};

}  // namespace pv
