#pragma once
// Gradient paint in device pixels, from a colour table. Cairo's image backend (pixman)
// works out every pixel of a gradient in floating point unless the gradient is constant
// along each device row, which makes rotated art and radial gradients several times
// slower to draw than their flat-coloured outlines. Those gradients are made here, into a
// device-aligned image that Cairo then only has to copy through the shape's coverage.
// A big area (a glow across a full-screen picture) is made and painted a band of rows at
// a time, so that the image never holds more than a megabyte.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/shape.h"

namespace pv {

class GradientSource {
 public:
  // The most pixels the image of one band holds (a megabyte).
  static constexpr size_t kBandPixels = 1u << 18;

  explicit GradientSource(size_t bandPixels = kBandPixels) : bandPixels_(bandPixels) {}
  GradientSource(const GradientSource&) = delete;
  GradientSource& operator=(const GradientSource&) = delete;

  // Paints cr's path (which stays) with the gradient through `draw` (cairo_fill_preserve
  // or cairo_stroke_preserve), over `userArea` (in cr's user space), what `draw` covers.
  void paintPath(cairo_t* cr, const Paint& paint, const Rect& userArea, void (*draw)(cairo_t*));
  // Lets go of a big pixel buffer (a gradient across the whole output is made once, for
  // a kept picture, and is not worth its memory afterwards).
  void trim();

 private:
  // 256 steps: neighbours differ by less than one level of an 8-bit channel.
  static constexpr int kTableSize = 256;
  using Table = std::array<uint32_t, kTableSize>;
  const Table& tableFor(const std::vector<GradientStop>& stops);

  size_t bandPixels_;
  // The art uses a few hundred gradients, each drawn again and again.
  std::unordered_map<std::string, Table> tables_;
  std::vector<uint32_t> pixels_;
};

// Sets a gradient the way Cairo does it by itself (the reference for GradientSource).
void setCairoGradient(cairo_t* cr, const Paint& paint);

}  // namespace pv
