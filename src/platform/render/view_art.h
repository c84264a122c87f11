#pragma once
// The leaves of art a clip on the stage shows at one of its frames, read from the clip
// library as the timeline would place them (every child clip at its own first frame),
// with their placements on an output of a given size: what a view that is not on the
// screen yet will ask the renderer for. Art that the renderer pictures as part of a
// group (under an opacity) and hidden art are left out.

#include <vector>

#include "platform/core/clip.h"
#include "platform/core/library.h"
#include "platform/render/spare_pictures.h"

namespace pv {

std::vector<ArtAhead> viewArt(const Library& library, const Clip& clip, int frame, int width,
                              int height);

}  // namespace pv
