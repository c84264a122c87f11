// The slot groups of the rooms and the inspect window's paper assembly (placed there as
// `papers`, without a completion: it only shows the pieces fitted so far), from the level.

#include "rooms/level_rows.h"
#include "rooms/slot_group.h"

namespace pv {

const std::vector<SlotGroupRow>& slotGroupRows() {
  return rowsFromLevel<SlotGroupRow>({RowKind::Slots, RowKind::Papers}, [](const LevelRow& r) {
    return SlotGroupRow{r.className.c_str(), r.slots, r.kind == RowKind::Slots, r.last};
  });
}

}  // namespace pv
