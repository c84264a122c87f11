// The slot groups of the rooms and their slots. The inspect window's paper assembly
// (placed there as `papers`) is one too, without a completion: it only shows the pieces
// fitted so far.

#include "rooms/slot_group.h"

namespace pv {

const std::vector<SlotGroupRow>& slotGroupRows() {
  // clang-format off
  static const std::vector<SlotGroupRow> rows = {
      // group          slots             completes  last
      {"fruits",         {13, 14},         true,      30},
      {"butterfly",      {15, 16, 17, 18}, true,      30},
      {"massks",         {19, 20, 21},     true,      30},
      {"banana",         {22, 23, 24, 25}, true,      30},
      {"owlss",          {26, 27, 28},     true,      30},
      {"rabbits",        {29, 30, 31, 32}, true,      30},
      {"buggs",          {33, 34, 35},     true,      30},
      {"dimonds",        {36, 37},         true,      30},
      {"bees",           {38, 39},         true,      30},
      {"PaperAssembly",  {6, 7, 8, 9},     false,     1},
  };
  // clang-format on
  return rows;
}

}  // namespace pv
