/*
 * Rebuilds a clip's look from saved flags each time restore runs: itemsInSlots picks what each
 * slot shows, and cc counts the slots that show something. roomClassOf declares the same obj
 * children that restore looks up by name.
 */
#include "rooms/slot_group.h"
#include "state/flag_table.h"

#include "play/slot_pictures.h"
#include "state/gamevar.h"

namespace pv {

SlotGroup::SlotGroup(Engine& engine, const ClipClass& cls, const SlotGroupRow& row)
    : RoomObject(engine, cls), arr(row.arr), len(static_cast<int>(row.arr.size())), row_(row) {}

void SlotGroup::restore() {
  const Gamevar& gv = Gamevar::instance();
  std::vector<bool> filled, placed;
  for (int k : arr) {
    filled.push_back(gv.get(Family::Used, k));
    placed.push_back(gv.get(Family::Taken, k) && !gv.get(Family::Item, k));
  }
  const std::vector<int> shown = itemsInSlots(arr, filled, placed);
  cc = 0;
  // shown runs parallel to arr, and a zero there leaves the slot hidden and uncounted. A missing
  // child is skipped before the count, so with three slots and one child absent cc stops at 2.
  for (size_t i = 0; i < arr.size(); ++i) {
    auto obj = child("obj" + std::to_string(arr[i]));
    if (!obj) continue;
    obj->setVisible(false);
    obj->gotoAndStop(1);
    if (shown[i]) {
      showSlotItem(*obj, arr, shown[i]);
      ++cc;
    }
  }
  if (row_.completes && cc >= len) gotoAndStop(row_.last);
}

}  // namespace pv

namespace pv {

RoomClass roomClassOf(const SlotGroupRow& row) {
  RoomClass rc{
      row.className, "slot group", row.last, {}, {}, [&row](Engine& e, const ClipClass& c) {
        return std::make_shared<SlotGroup>(e, c, row);
      }};
  // The slot children are shown and hidden by code, so each is one object throughout.
  for (int k : row.arr) {
    rc.children.push_back({"obj" + std::to_string(k), 1, row.last});
    rc.flags.push_back(FlagTable::get().known(Family::Used, k).name());
  }
  return rc;
}

}  // namespace pv
