#pragma once
// Free animations: a use target that plays from frame 2 to its end without input lock
// or sound; the timeline wraps to frame 1, whose restore finds the flag set and stops it
// on the last frame.

#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

struct FreeAnimationRow {
  const char* className;  // also its instance name
  int item;               // N: flag hN
  int last;
};

// What the code of a row needs of its clip class, and how to make one.
RoomClass roomClassOf(const FreeAnimationRow& row);

const std::vector<FreeAnimationRow>& freeAnimationRows();

class FreeAnimation : public RoomObject {
 public:
  FreeAnimation(Engine& engine, const ClipClass& cls, const FreeAnimationRow& row);

 private:
  void restore() override;

  const FreeAnimationRow& row_;
};

}  // namespace pv
