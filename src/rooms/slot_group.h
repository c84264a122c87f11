#pragma once
// Slot groups: a clip with one slot child `obj`K per item K that fits it. The restore
// shows the filled slots (flags hK) and, once every slot is filled, rests on the last
// frame; the play screen shows a slot as it is filled and plays the completion from
// frame 2 (the drop that completes a group gives its clue, so the animation only shows it).
// A filled slot pictures the item laid in it (play/slot_pictures.h).

#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

struct SlotGroupRow {
  const char* className;  // also its instance name in the rooms
  std::vector<int> arr;   // the slot numbers K, in test order
  bool completes;         // rests on its last frame when every slot is filled
  int last;
};

// What the code of a row needs of its clip class, and how to make one.
RoomClass roomClassOf(const SlotGroupRow& row);

const std::vector<SlotGroupRow>& slotGroupRows();

class SlotGroup : public RoomObject {
 public:
  SlotGroup(Engine& engine, const ClipClass& cls, const SlotGroupRow& row);

  const std::vector<int>& arr;  // the slot numbers
  const int len;                // how many slots
  int cc = 0;                   // filled slots the restore found

 private:
  void restore() override;

  const SlotGroupRow& row_;
};

}  // namespace pv
