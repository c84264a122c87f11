#pragma once
// What the window prepares while the screen is still: the views one tap can reach from
// the view shown now (arrows, close-ups, the way back), the most likely first. The game
// says which they are; the window has their art's pictures made ahead, so that a change
// of view only copies pictures.

#include <memory>
#include <vector>

#include "platform/core/clip.h"
#include "platform/core/geometry.h"

namespace pv {

class NextViews {
 public:
  struct View {
    std::shared_ptr<const Clip> clip;  // a clip on the stage
    int frame = 0;                     // the frame of it that the view is
  };

  virtual ~NextViews() = default;
  // The view shown now first (its art is kept for the way back), then those one tap
  // away, the most likely first; `pointer` is where the pointer is on the stage.
  virtual std::vector<View> views(Point pointer) = 0;
};

}  // namespace pv
