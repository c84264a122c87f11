#pragma once
// Whether a headless screenshot shows the notice banner's paper at the top of the stage:
// the colour of the note's paper at a point where no word is drawn, which none of the
// screens has there.

#include <cairo.h>

#include <string>

namespace pv::testing {

inline bool noticeShownIn(const std::string& png) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  bool paper = false;
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    // Right end of the note, in its middle: cream paper (ARGB32, blue first in memory).
    const unsigned char* px =
        cairo_image_surface_get_data(s) + 40 * cairo_image_surface_get_stride(s) + 654 * 4;
    paper = px[2] > 235 && px[1] > 220 && px[0] > 195;
  }
  cairo_surface_destroy(s);
  return paper;
}

}  // namespace pv::testing
