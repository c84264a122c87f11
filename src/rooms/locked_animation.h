#pragma once
// Locked animations: a use target that, once its item is used on it (flag hN), plays
// its change from frame 2 under the input lock and rests on its last frame for good.
// Doors among them show a passage child on the last frame.

#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

struct LockedAnimationRow {
  const char* className;          // also its instance name
  int item;                       // N: flag hN
  const char* sound;              // on frame 2; null for none
  std::vector<int> objhitFrames;  // further frames that play "objhit"
  int lockOff;
  int last;
  const char* passage;  // child on the last frame that leads to a room; null for none
};

// What the code of a row needs of its clip class, and how to make one.
RoomClass roomClassOf(const LockedAnimationRow& row);

const std::vector<LockedAnimationRow>& lockedAnimationRows();

class LockedAnimation : public RoomObject {
 public:
  LockedAnimation(Engine& engine, const ClipClass& cls, const LockedAnimationRow& row);

 private:
  void restore() override;
  void openPassage();

  const LockedAnimationRow& row_;
};

}  // namespace pv
