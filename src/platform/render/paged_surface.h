#pragma once
// Image surfaces whose pixels live in pages of their own, mapped from the system and
// given back the moment the surface goes. A room's pictures are made and let go among
// the heap's small blocks (layouts, shapes, glyphs); from the heap, the holes they left
// would stay with the process as the game goes from room to room.

#include <cairo.h>

namespace pv {

// A cleared ARGB32 surface (a surface in an error state when there is no memory).
cairo_surface_t* createPagedSurface(int width, int height);

}  // namespace pv
