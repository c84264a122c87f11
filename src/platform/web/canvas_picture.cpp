#include "platform/web/canvas_picture.h"

#include <emscripten.h>

#include <algorithm>

// The bodies are JavaScript, kept as written.
// clang-format off
// The canvas's buffer size, and whether the page set it since the last call (the page's
// script marks that on every resize; setting a canvas's size clears it, even to the same).
EM_JS(int, plumvaleCanvasSize, (int* width, int* height), {
  var canvas = Module.canvas;
  HEAP32[width >> 2] = canvas.width;
  HEAP32[height >> 2] = canvas.height;
  var cleared = Module.plumvaleCanvasCleared ? 1 : 0;
  Module.plumvaleCanvasCleared = false;
  return cleared;
});

EM_JS(void, plumvaleCanvasPut, (const void* rgba, int width, int height, int x, int y, int w, int h), {
  if (!Module.plumvaleCanvasContext)
    Module.plumvaleCanvasContext = Module.canvas.getContext('2d', { alpha: false });
  var bytes = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  Module.plumvaleCanvasContext.putImageData(new ImageData(bytes, width, height), 0, 0, x, y, w, h);
  // When the first picture is on the screen, in the page's time (what the start-up is
  // measured by): at the browser's next frame, once this step has ended.
  if (!Module.plumvaleFirstPut) {
    Module.plumvaleFirstPut = true;
    Module.plumvaleFirstPutMs = performance.now();
    if (Module.plumvaleFirstPicture) Module.plumvaleFirstPicture();  // the loading card goes
    requestAnimationFrame(function() { Module.plumvaleFirstPictureMs = performance.now(); });
  }
});
// clang-format on

namespace pv {

bool CanvasPicture::followCanvas() {
  int w = 0, h = 0;
  const bool cleared = plumvaleCanvasSize(&w, &h) != 0;
  if (w == width_ && h == height_) return cleared;
  width_ = std::max(0, w);
  height_ = std::max(0, h);
  const size_t count = static_cast<size_t>(width_) * height_;
  argb_.assign(count, 0);
  rgba_.assign(count, 0);
  return true;
}

void CanvasPicture::convert(const PixelRect& part) {
  for (int y = part.y; y < part.bottom(); ++y) {
    const uint32_t* from = argb_.data() + static_cast<size_t>(y) * width_;
    uint32_t* to = rgba_.data() + static_cast<size_t>(y) * width_;
    for (int x = part.x; x < part.right(); ++x) {
      const uint32_t p = from[x];
      // Little-endian words: 0xAARRGGBB is B, G, R, A in memory; the canvas wants R, G, B
      // and an opaque A.
      to[x] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
  }
}

void CanvasPicture::show(const std::vector<PixelRect>& parts) {
  if (width_ <= 0 || height_ <= 0) return;
  const PixelRect whole{0, 0, width_, height_};
  for (const PixelRect& asked : parts.empty() ? std::vector<PixelRect>{whole} : parts) {
    const int x0 = std::max(0, asked.x), y0 = std::max(0, asked.y);
    const int x1 = std::min(width_, asked.right()), y1 = std::min(height_, asked.bottom());
    if (x1 <= x0 || y1 <= y0) continue;
    const PixelRect part{x0, y0, x1 - x0, y1 - y0};
    convert(part);
    plumvaleCanvasPut(rgba_.data(), width_, height_, part.x, part.y, part.width, part.height);
  }
}

}  // namespace pv
