// The locks: their flag, kind and the frames of their opening; and the rooms' views of
// the locks that open in a close-up.

#include "rooms/lock.h"

namespace pv {

const std::vector<LockRow>& lockRows() {
  // clang-format off
  static const std::vector<LockRow> rows = {
      // lock                 win  kind                 off  last
      {"Symbol2copy48_73",    1,   LockKind::Click,     0,   12},
      {"Symbol30copy_75",     2,   LockKind::Click,     0,   12},
      {"Symbol118_78",        3,   LockKind::Click,     0,   12},
      {"Symbol8copy13_71",    11,  LockKind::Click,     0,   12},
      {"Symbol27_81",         4,   LockKind::FourSet,   14,  15},
      {"Symbol27copy_83",     5,   LockKind::FourSet,   14,  15},
      {"Symbol27copy2_84",    6,   LockKind::FourSet,   14,  15},
      {"Symbol27copy3_85",    7,   LockKind::FourSet,   14,  15},
      {"Symbol84_149",        8,   LockKind::Animated,  15,  16},
      {"Symbol92_223",        9,   LockKind::Animated,  16,  17},
      {"Symbol88_33",         10,  LockKind::Animated,  10,  11},
  };
  // clang-format on
  return rows;
}

const std::vector<LockViewRow>& lockViewRows() {
  static const std::vector<LockViewRow> rows = {
      {"ParlourWindow", 8},  // the parlour's window, opened in its close-up
      {"KitchenChest", 9},   // the kitchen's chest, opened in its close-up
  };
  return rows;
}

}  // namespace pv
