// The slot groups of the rooms: their slots, and the clue that a completion shows. The
// inspect window's paper assembly (placed there as `papers`) is one too, without a
// completion: it only shows the pieces fitted so far.

#include "rooms/slot_group.h"

namespace pv {

const std::vector<SlotGroupRow>& slotGroupRows() {
  // clang-format off
  static const std::vector<SlotGroupRow> rows = {
      // group          slots             completes  clue         last
      {"fruits",         {13, 14},         true,      "Clue6_Saw", 30},
      {"butterfly",      {15, 16, 17, 18}, true,      nullptr,     30},
      {"massks",         {19, 20, 21},     true,      nullptr,     30},
      {"banana",         {22, 23, 24, 25}, true,      "Clue5_Saw", 30},
      {"owlss",          {26, 27, 28},     true,      nullptr,     30},
      {"rabbits",        {29, 30, 31, 32}, true,      nullptr,     30},
      {"buggs",          {33, 34, 35},     true,      nullptr,     30},
      {"dimonds",        {36, 37},         true,      nullptr,     30},
      {"bees",           {38, 39},         true,      nullptr,     30},
      {"PaperAssembly",  {6, 7, 8, 9},     false,     nullptr,     1},
  };
  // clang-format on
  return rows;
}

}  // namespace pv
