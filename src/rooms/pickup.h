#pragma once
// Pick-ups: an item lying in a room. Tapping its `obj` takes item N into the inventory;
// taken is final (flag tN) until a new game. An optional child `mark` (a glow that shows
// where a reward has appeared) goes with the item.

#include <string>
#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"
#include "state/flag_table.h"

namespace pv {

struct PickupRow {
  const char* className;
  int item;  // N: flag tN, clickFunction(N)
};

// The 53 pick-ups, item 1 first.
// What the code of a row needs of its clip class, and how to make one.
RoomClass roomClassOf(const PickupRow& row);

const std::vector<PickupRow>& pickupRows();

class Pickup : public RoomObject {
 public:
  Pickup(Engine& engine, const ClipClass& cls, const PickupRow& row);

  void takeFun();

 private:
  void restore() override;
  void hideMark();
  Flag takenFlag() const { return FlagTable::get().known(Family::Taken, row_.item); }

  const PickupRow& row_;
};

}  // namespace pv
