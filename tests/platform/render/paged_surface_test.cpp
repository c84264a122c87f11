// Pictures' pixels come from pages of their own: each surface starts cleared, draws like
// any image surface and gives its pages back when it goes.

#include "platform/render/paged_surface.h"

#include "platform/render/picture.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace pv {
namespace {

// Whether the page holding `at` is mapped into the process at all.
bool mapped(const void* at) {
  const long page = sysconf(_SC_PAGESIZE);
  void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) & ~uintptr_t(page - 1));
  unsigned char resident = 0;
  return mincore(start, static_cast<size_t>(page), &resident) == 0 || errno != ENOMEM;
}

TEST(PagedSurface, StartsClearedAndDrawsLikeAnImage) {
  cairo_surface_t* s = createPagedSurface(301, 77);
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 301);
  EXPECT_EQ(cairo_image_surface_get_height(s), 77);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int i = 0; i < stride * 77; ++i) ASSERT_EQ(data[i], 0) << "byte " << i;

  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_rectangle(cr, 300, 76, 1, 1);  // the last pixel: the stride covers the width
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  const auto* last = reinterpret_cast<const uint32_t*>(data + 76 * stride) + 300;
  EXPECT_EQ(*last, 0xffff0000u);
  cairo_surface_destroy(s);
}

TEST(PagedSurface, GivesItsPagesBackWhenDestroyed) {
  std::vector<cairo_surface_t*> surfaces;
  std::vector<const unsigned char*> pixels;
  for (int i = 0; i < 20; ++i) {
    surfaces.push_back(createPagedSurface(200 + 37 * i, 100 + i));
    pixels.push_back(cairo_image_surface_get_data(surfaces.back()));
    ASSERT_TRUE(mapped(pixels.back()));
  }
  for (cairo_surface_t* s : surfaces) cairo_surface_destroy(s);
  for (const unsigned char* p : pixels) EXPECT_FALSE(mapped(p));
}

TEST(PagedSurface, AnEmptySizeIsAnErrorSurfaceNotACrash) {
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {-5, 3}}) {
    cairo_surface_t* s = createPagedSurface(w, h);
    ASSERT_NE(s, nullptr);
    // Cairo gives an empty surface for a zero size and an error for a negative one;
    // either way nothing is drawn and nothing leaks.
    cairo_t* cr = cairo_create(s);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
  }
}

TEST(PagedSurface, AReservedPictureCountsItsMemoryBeforeItTakesItsPages) {
  const PixelRect rect{40, 30, 301, 77};
  Picture picture = Picture::reserved(rect);
  const size_t bytes =
      static_cast<size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, 301)) * 77;
  EXPECT_EQ(picture.surface(), nullptr);
  EXPECT_EQ(picture.bytes(), bytes);
  Picture moved = std::move(picture);  // as a cache entry takes it
  EXPECT_EQ(picture.bytes(), 0u);
  ASSERT_TRUE(moved.take());
  ASSERT_NE(moved.surface(), nullptr);
  EXPECT_EQ(moved.bytes(), bytes);
  EXPECT_EQ(cairo_image_surface_get_width(moved.surface()), 301);
  const unsigned char* data = cairo_image_surface_get_data(moved.surface());
  for (size_t i = 0; i < bytes; ++i) ASSERT_EQ(data[i], 0) << "byte " << i;
  EXPECT_TRUE(moved.take()) << "taken already: nothing more to do";
  EXPECT_FALSE(Picture::reserved(PixelRect{}).take()) << "nothing to take for an empty one";
}

}  // namespace
}  // namespace pv
