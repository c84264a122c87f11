#pragma once
// Reads the pixels of a headless screenshot (PNG), for tests that judge what a player sees.

#include <cairo.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace pv::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
  int brightness() const { return r + g + b; }
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class Shot {
 public:
  explicit Shot(const std::string& png)
      : surface_(cairo_image_surface_create_from_png(png.c_str()), cairo_surface_destroy) {
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS)
      throw std::runtime_error("cannot read the shot " + png);
    cairo_surface_flush(surface_.get());
  }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }

  // ARGB32 in native order: blue first in memory on the little-endian machines we run on.
  Rgb at(int x, int y) const {
    const unsigned char* px = cairo_image_surface_get_data(surface_.get()) +
                              y * cairo_image_surface_get_stride(surface_.get()) + x * 4;
    return {px[2], px[1], px[0]};
  }

  // Whether the rectangle [x, x + w) x [y, y + h) holds the same pixels in both shots.
  bool sameAs(const Shot& other, int x, int y, int w, int h) const {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (!(at(i, j) == other.at(i, j))) return false;
    return true;
  }

 private:
  std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface_;
};

}  // namespace pv::testing
