#pragma once
// The page's canvas as the window's picture. SDL keeps the canvas's buffer at its CSS
// size times the device pixel ratio, but its window surface is only as big as the CSS
// size, so at a ratio above 1 it would fill a corner of the canvas. Cairo draws here
// instead, into a buffer of the canvas's own pixels, and the parts that changed are
// copied into the canvas in its byte order. Built only into the browser build.

#include <cstdint>
#include <vector>

#include "platform/render/picture.h"

namespace pv {

class CanvasPicture {
 public:
  // Follows the canvas's size; true when the whole picture must be drawn again: the
  // size changed, or the page set it again (which clears a canvas).
  bool followCanvas();

  unsigned char* pixels() { return reinterpret_cast<unsigned char*>(argb_.data()); }
  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return width_ * 4; }

  // Copies these parts of the picture into the canvas; all of it when there are none.
  void show(const std::vector<PixelRect>& parts);

 private:
  void convert(const PixelRect& part);

  std::vector<uint32_t> argb_;  // what Cairo draws: 0xAARRGGBB words
  std::vector<uint32_t> rgba_;  // what the canvas takes: R, G, B, A bytes
  int width_ = 0, height_ = 0;
};

}  // namespace pv
