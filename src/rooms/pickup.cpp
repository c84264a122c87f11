/*
 * Shows an item until its taken flag is set. Restore arms `obj` on frame 1 or hides it with its
 * mark; a tap saves the flag, gives the item and then applies that same hidden look at once.
 */
#include "rooms/pickup.h"
#include "state/flag_table.h"

#include "platform/core/fault.h"
#include "play/play_screen.h"

namespace pv {

Pickup::Pickup(Engine& engine, const ClipClass& cls, const PickupRow& row)
    : RoomObject(engine, cls), row_(row) {}

void Pickup::restore() {
  auto obj = requiredChild(*this, "obj");
  if (!obj) return;
  if (flag(takenFlag())) {
    obj->setVisible(false);
    hideMark();
    return;
  }
  obj->setButtonMode(true);
  setTapPart(obj);
  onTap(*obj, "takeFun", [this] { takeFun(); });
}

void Pickup::takeFun() {
  // Saved first and whether or not a play screen is found, so the item counts as taken even when
  // no sound or inventory is reached.
  save(takenFlag(), true);
  if (PlayScreen* play = links().play) {
    play->playsound("objectpick");
    play->giveItem(row_.item);
  }
  if (auto obj = requiredChild(*this, "obj")) {
    obj->setVisible(false);
    obj->setButtonMode(false);
    // Event type and key must match those restore gave to `onTap`.
    obj->off(EventType::Tap, "takeFun");
  }
  hideMark();
}

void Pickup::hideMark() {
  // Not every pick-up has a mark beside it.
  if (auto mark = child("mark")) mark->setVisible(false);
}

}  // namespace pv

namespace pv {

RoomClass roomClassOf(const PickupRow& row) {
  return {row.className,
          "pick-up",
          1,
          {{"obj", 1, 1}},
          {FlagTable::get().known(Family::Taken, row.item).name()},
          [&row](Engine& e, const ClipClass& c) { return std::make_shared<Pickup>(e, c, row); }};
}

}  // namespace pv
