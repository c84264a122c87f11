// The locked animations: item used, sounds, and the frames of the input lock.

#include "rooms/locked_animation.h"

namespace pv {

const std::vector<LockedAnimationRow>& lockedAnimationRows() {
  // clang-format off
  static const std::vector<LockedAnimationRow> rows = {
      // target       item  frame 2        "objhit"     off  last  passage
      {"chillys",     46,   "knife",        {},          39,  40,  nullptr},
      {"doors2",      53,   "doorsound",    {},          15,  16,  "pg2"},
      {"balls",       41,   "doorsound",    {},          14,  15,  "pg3"},
      {"lockss",      51,   "doorsound",    {},          14,  15,  nullptr},
      {"boxsd1",      52,   nullptr,        {},          29,  30,  nullptr},
      {"brushes",     44,   nullptr,        {},          40,  41,  nullptr},
      {"srewdrives",  45,   nullptr,        {},          20,  21,  nullptr},
      {"doors5",      49,   "doorsound",    {},          14,  15,  "pg5"},
      {"axesd",       47,   nullptr,        {7, 15, 24}, 29,  30,  nullptr},
      {"boxs5",       50,   "boxopensound", {},          26,  27,  nullptr},
      {"hammers",     48,   nullptr,        {7, 16, 25}, 30,  31,  nullptr},
      {"waters",      12,   "water",        {},          68,  69,  nullptr},
  };
  // clang-format on
  return rows;
}

}  // namespace pv
