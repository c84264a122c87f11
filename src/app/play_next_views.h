#pragma once
// The views one tap can reach from the play screen, read off the display tree as the
// tap router reads it: an arrow or an open door's passage is named after the room it
// leads to, a close-up's hotspot after the close-up's frame, and the back button goes to
// the room the close-up was opened from. The way back comes first, then the nearest to
// the pointer.

#include "platform/core/engine.h"
#include "platform/window/next_views.h"

namespace pv {

class PlayScreen;

class PlayNextViews : public NextViews {
 public:
  explicit PlayNextViews(Engine& engine) : engine_(engine) {}
  std::vector<View> views(Point pointer) override;

 private:
  Engine& engine_;
};

}  // namespace pv
