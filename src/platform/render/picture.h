#pragma once
// A subtree drawn once into its own surface, in the pixels of the output it serves, and
// the placement it was drawn for.

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/core/geometry.h"

namespace pv {

// A rectangle of whole device pixels.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return x + width; }
  int bottom() const { return y + height; }
  long area() const { return empty() ? 0 : static_cast<long>(width) * height; }
  PixelRect shifted(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
  PixelRect grown(int by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  PixelRect intersect(const PixelRect& o) const {
    const int l = std::max(x, o.x), t = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
  }
  bool covers(const PixelRect& o) const {
    return o.empty() || (o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom());
  }
  // The whole pixels nearest to a rectangle's edges.
  static PixelRect rounded(const Rect& r) {
    const int l = static_cast<int>(std::lround(held(r.x)));
    const int t = static_cast<int>(std::lround(held(r.y)));
    return {l, t, static_cast<int>(std::lround(held(r.right()))) - l,
            static_cast<int>(std::lround(held(r.bottom()))) - t};
  }
  // The pixels a rectangle touches, and `margin` more on every side.
  static PixelRect around(const Rect& r, int margin) {
    const int l = static_cast<int>(std::floor(held(r.x))) - margin;
    const int t = static_cast<int>(std::floor(held(r.y))) - margin;
    const int rr = static_cast<int>(std::ceil(held(r.right()))) + margin;
    const int b = static_cast<int>(std::ceil(held(r.bottom()))) + margin;
    return {l, t, rr - l, b - t};
  }
  // A device coordinate held to a range whose sums and differences stay in an int:
  // content far off the output, or scaled up many times, lands on the range's edge.
  static double held(double v) {
    constexpr double kReach = 1 << 28;
    return v > -kReach ? (v < kReach ? v : kReach) : -kReach;  // NaN too: -kReach
  }
};

// The user-to-device matrix of a subtree, split into the part that shapes its pixels
// (the linear part and the fraction of a pixel it is offset by) and the whole pixels it is
// offset by, which a picture can follow by being copied elsewhere.
struct DevicePlacement {
  double a = 1, b = 0, c = 0, d = 1, fx = 0, fy = 0;
  int ox = 0, oy = 0;

  static DevicePlacement of(const cairo_matrix_t& m) {
    DevicePlacement p{m.xx, m.yx, m.xy, m.yy, 0, 0, 0, 0};
    // A whole pixel reached by a different sum of the same placements (a hair below it)
    // counts as that pixel.
    constexpr double hair = 1e-7;
    const double fx = std::floor(m.x0 + hair), fy = std::floor(m.y0 + hair);
    p.fx = m.x0 - fx;
    p.fy = m.y0 - fy;
    p.ox = static_cast<int>(fx);
    p.oy = static_cast<int>(fy);
    return p;
  }
  // Draws the same pixels, up to a whole-pixel move.
  bool samePixels(const DevicePlacement& o) const {
    constexpr double eps = 1e-9, fracEps = 1e-6;
    return std::fabs(a - o.a) < eps && std::fabs(b - o.b) < eps && std::fabs(c - o.c) < eps &&
           std::fabs(d - o.d) < eps && std::fabs(fx - o.fx) < fracEps &&
           std::fabs(fy - o.fy) < fracEps;
  }
};

// An owned ARGB32 surface and the device pixels it covers.
class Picture {
 public:
  // Where the pixels live: a picture kept from draw to draw in pages of its own
  // (paged_surface.h), one made for a single draw in the heap, which serves it faster.
  enum class Memory { Heap, OwnPages };

  Picture() = default;
  // A cleared surface of that size (none when empty).
  explicit Picture(PixelRect rect, Memory memory = Memory::Heap);
  // A kept picture of that size whose pages are taken later, by take() (on the thread
  // that paints it); it counts its memory from now on.
  static Picture reserved(PixelRect rect);
  // Takes a reserved picture's pages; false when there is no memory for them.
  bool take();
  ~Picture();
  Picture(Picture&& o) noexcept;
  Picture& operator=(Picture&& o) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_surface_t* surface() const { return surface_; }
  // Looks at the drawn pixels: a picture with no translucent pixel (a room's ground) is
  // then copied, not blended, at a third of the cost.
  void noteOpacity();
  const PixelRect& rect() const { return rect_; }
  size_t bytes() const;

  // Paints the picture onto cr's device pixels, shifted by (dx, dy), through cr's clip.
  void composite(cairo_t* cr, double alpha, int dx = 0, int dy = 0) const;
  // Art with no hard edge (a glow): resampled from its nearest pixels, which cannot be
  // told from filtering there, at half the cost.
  void setSoft(bool soft) { soft_ = soft; }
  bool soft() const { return soft_; }
  // The same resampled through `toDevice` (from the picture's output pixels to cr's),
  // filtered bilinearly: for art in motion, never for art at rest.
  void compositeTransformed(cairo_t* cr, double alpha, const cairo_matrix_t& toDevice) const;

 private:
  cairo_surface_t* surface_ = nullptr;
  PixelRect rect_;
  bool reserved_ = false;  // pages still to be taken
  bool opaque_ = false;
  bool soft_ = false;
};

}  // namespace pv
