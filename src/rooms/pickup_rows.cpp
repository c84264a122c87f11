// The pick-ups, from the level's pick-up rows.

#include "rooms/level_rows.h"
#include "rooms/pickup.h"

namespace pv {

const std::vector<PickupRow>& pickupRows() {
  return rowsFromLevel<PickupRow>({RowKind::Pickup}, [](const LevelRow& r) {
    return PickupRow{r.className.c_str(), r.item};
  });
}

}  // namespace pv
