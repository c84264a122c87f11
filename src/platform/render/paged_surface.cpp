#include "platform/render/paged_surface.h"

#ifndef __EMSCRIPTEN__
#include <sys/mman.h>
#endif

#include <cstddef>

namespace pv {

#ifdef __EMSCRIPTEN__

// The browser's memory only grows: the heap serves as well as anything.
cairo_surface_t* createPagedSurface(int width, int height) {
  return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

#else

namespace {

const cairo_user_data_key_t kPagesKey{};

struct Pages {
  void* at;
  size_t bytes;
};

void unmap(void* data) {
  auto* pages = static_cast<Pages*>(data);
  munmap(pages->at, pages->bytes);
  delete pages;
}

}  // namespace

cairo_surface_t* createPagedSurface(int width, int height) {
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
  if (width <= 0 || height <= 0 || stride <= 0)
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
  // Fresh anonymous pages read as zero: the surface starts cleared. They are all made
  // ready in this one call: a fault for each page as it is first drawn costs more.
  void* at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                  MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (at == MAP_FAILED) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(at), CAIRO_FORMAT_ARGB32, width, height, stride);
  auto* pages = new Pages{at, bytes};
  if (cairo_surface_set_user_data(surface, &kPagesKey, pages, unmap) != CAIRO_STATUS_SUCCESS) {
    unmap(pages);
    cairo_surface_destroy(surface);
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  }
  return surface;
}

#endif

}  // namespace pv
