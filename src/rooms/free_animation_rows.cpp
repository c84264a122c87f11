// The use targets that play without the input lock, from the level's use rows.

#include "rooms/free_animation.h"
#include "rooms/level_rows.h"

namespace pv {

const std::vector<FreeAnimationRow>& freeAnimationRows() {
  return rowsFromLevel<FreeAnimationRow>(
      {RowKind::Use},
      [](const LevelRow& r) {
        return FreeAnimationRow{r.className.c_str(), r.item, r.last};
      },
      [](const LevelRow& r) { return !r.locked; });
}

}  // namespace pv
