// The use targets that play under the input lock, from the level's use rows.

#include "rooms/level_rows.h"
#include "rooms/locked_animation.h"

namespace pv {

const std::vector<LockedAnimationRow>& lockedAnimationRows() {
  return rowsFromLevel<LockedAnimationRow>(
      {RowKind::Use},
      [](const LevelRow& r) {
        auto sound = r.sounds.find(2);
        return LockedAnimationRow{r.className.c_str(),
                                  r.item,
                                  sound == r.sounds.end() ? nullptr : sound->second.c_str(),
                                  r.objhitFrames,
                                  r.lockOff,
                                  r.last,
                                  r.passage.empty() ? nullptr : r.passage.c_str()};
      },
      [](const LevelRow& r) { return r.locked; });
}

}  // namespace pv
