/*
 * Ties a use target to its item's flag and last frame, both read from a row that must outlive the
 * object, and adds no frame scripts of its own.
 */
#include "rooms/free_animation.h"
#include "state/flag_table.h"

namespace pv {

FreeAnimation::FreeAnimation(Engine& engine, const ClipClass& cls, const FreeAnimationRow& row)
    : RoomObject(engine, cls), row_(row) {}

void FreeAnimation::restore() {
  restoreUse(row_.item, row_.last);
}

}  // namespace pv

namespace pv {

RoomClass roomClassOf(const FreeAnimationRow& row) {
  return {
      row.className,
      "free animation",
      row.last,
      {},
      {FlagTable::get().known(Family::Used, row.item).name()},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<FreeAnimation>(e, c, row); }};
}

}  // namespace pv
