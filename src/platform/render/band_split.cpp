/*
 * Decides whether a draw is worth sharing out in bands of rows and which rows each band gets.
 * splitIntoBands() reads the clip as rectangles cut to the area, adds up their pixels and notes
 * the rows they span; BandSplit::rows() then divides that span by the number of bands.
 */
#include "platform/render/band_split.h"

#include <algorithm>
#include <cmath>

#include "platform/render/bands.h"

namespace pv {
namespace {

// About a third of an 800 x 480 output: below it, handing bands over costs about what it
// saves.
constexpr long kLeastPixels = 1L << 17;

// cr's clip as whole-pixel rectangles inside `limit`; false when it is not such rectangles.
bool clipRects(cairo_t* cr, const PixelRect& limit, std::vector<PixelRect>& out) {
  cairo_save(cr);
  // Cairo gives the list in user space, so under the identity matrix it comes out in device
  // pixels.
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  bool ok = list->status == CAIRO_STATUS_SUCCESS;
  for (int i = 0; ok && i < list->num_rectangles; ++i) {
    const cairo_rectangle_t& r = list->rectangles[i];
    ok = wholePixel(r.x) && wholePixel(r.y) && wholePixel(r.width) && wholePixel(r.height);
    const PixelRect p = PixelRect{static_cast<int>(r.x), static_cast<int>(r.y),
                                  static_cast<int>(r.width), static_cast<int>(r.height)}
                            .intersect(limit);
    if (ok && !p.empty()) out.push_back(p);
  }
  cairo_rectangle_list_destroy(list);
  return ok;
}

}  // namespace

bool wholePixel(double v) {
  return v == std::floor(v) && std::fabs(v) < (1 << 28);
}

// The type is tested before the format and the data, which only image surfaces have.
bool plainImage(cairo_surface_t* s) {
  double x = 0, y = 0;
  cairo_surface_get_device_offset(s, &x, &y);
  return cairo_surface_get_type(s) == CAIRO_SURFACE_TYPE_IMAGE &&
         cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 && x == 0 && y == 0 &&
         cairo_image_surface_get_data(s) != nullptr;
}

PixelRect boundsOf(cairo_surface_t* s) {
  return {0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
}

PixelRect BandSplit::rows(int band, const PixelRect& bounds) const {
  const int bands = Bands::shared().count();
  // One band's end is computed just as the next one's start, so no row is lost or painted twice:
  // ten rows from 0 in four bands start at 0, 2, 5 and 7. With fewer rows than bands some come out
  // empty.
  const int from = top + (bottom - top) * band / bands;
  const int to = top + (bottom - top) * (band + 1) / bands;
  return PixelRect{bounds.x, from, bounds.width, to - from};
}

// Rectangles are appended to out.rects, so `out` should come in fresh; after false it may be
// partly filled.
bool splitIntoBands(cairo_t* cr, const PixelRect& area, const PixelRect& bounds, BandSplit& out) {
  if (!clipRects(cr, area.intersect(bounds), out.rects)) return false;
  long pixels = 0;
  // Starts the wrong way round so that the first rectangle sets both ends. With no rectangles the
  // pixel count stays 0 and the answer is false.
  out.top = bounds.bottom();
  out.bottom = 0;
  for (const PixelRect& r : out.rects) {
    pixels += static_cast<long>(r.width) * r.height;
    out.top = std::min(out.top, r.y);
    out.bottom = std::max(out.bottom, r.bottom());
  }
  return pixels >= kLeastPixels;
}

}  // namespace pv
