// The free animations: the item used on each and its last frame.

#include "rooms/free_animation.h"

namespace pv {

const std::vector<FreeAnimationRow>& freeAnimationRows() {
  static const std::vector<FreeAnimationRow> rows = {
      {"leafs", 42, 24},
      {"redds", 40, 24},
  };
  return rows;
}

}  // namespace pv
