#include "rooms/slot_group.h"

#include "state/gamevar.h"

namespace pv {

SlotGroup::SlotGroup(Engine& engine, const ClipClass& cls, const SlotGroupRow& row)
    : RoomObject(engine, cls), arr(row.arr), len(static_cast<int>(row.arr.size())), row_(row) {}

void SlotGroup::restore() {
  cc = 0;
  for (int k : arr) {
    auto obj = child("obj" + std::to_string(k));
    if (!obj) continue;
    obj->setVisible(false);
    if (Gamevar::instance().get(Family::Used, k)) {
      obj->setVisible(true);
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
    rc.flags.push_back("h" + std::to_string(k));
  }
  return rc;
}

}  // namespace pv
