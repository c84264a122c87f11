// The locks and the rooms' views of the locks that open in a close-up, from the level.

#include "rooms/level_rows.h"
#include "rooms/lock.h"

namespace pv {

const std::vector<LockRow>& lockRows() {
  return rowsFromLevel<LockRow>({RowKind::Lock}, [](const LevelRow& r) {
    const LockKind kind = r.opens == "fourSet"    ? LockKind::FourSet
                          : r.opens == "animated" ? LockKind::Animated
                                                  : LockKind::Click;
    return LockRow{r.className.c_str(), r.lock, kind, r.lockOff, r.last};
  });
}

const std::vector<LockViewRow>& lockViewRows() {
  return rowsFromLevel<LockViewRow>({RowKind::LockView}, [](const LevelRow& r) {
    return LockViewRow{r.className.c_str(), r.lock};
  });
}

}  // namespace pv
