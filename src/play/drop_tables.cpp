#include "play/drop_tables.h"

#include "state/gamevar.h"

namespace pv {

const std::vector<SingleTargetRule>& singleTargetRules() {
  static const std::vector<SingleTargetRule> rows = {
      {12, "pg7", "waters"},  {40, "pg6", "redds"},   {41, "pg2", "balls"},
      {42, "pg5", "leafs"},   {44, "pg4", "brushes"}, {45, "pg4", "srewdrives"},
      {46, "pg1", "chillys"}, {47, "pg5", "axesd"},   {48, "pg6", "hammers"},
      {49, "pg4", "doors5"},  {50, "pg5", "boxs5"},   {51, "pg2", "lockss"},
      {52, "pg3", "boxsd1"},  {53, "pg1", "doors2"},
  };
  return rows;
}

const std::vector<SlotGroupRule>& slotGroupRules() {
  using S = SlotShown;
  using O = SlotOverlap;
  static const std::vector<SlotGroupRule> rows = {
      {"fruits", "pg1", 13, 14, {13, 14}, {13, 14}, "hh", "Clue6_Saw"},
      {"butterfly", "pg6", 15, 18, {15, 16, 17, 18}, {15, 16, 17, 18}, "hh1"},
      {"massks", "pg5", 19, 21, {19, 20, 21}, {19, 20, 21}, "hh2"},
      {"banana", "pg4", 22, 25, {22, 23, 24, 25}, {22, 23, 24, 25}, "hh3", "Clue5_Saw"},
      {"owlss",
       "pg7",
       26,
       28,
       {26, 27, 28},
       {26, 27, 28},
       "hh4",
       nullptr,
       S::TheSlot,
       O::Slot,
       true},
      {"rabbits", "pg3", 29, 32, {29, 30, 31, 32}, {29, 30, 31, 32}, "hh5", nullptr, S::TheItem},
      {"buggs",
       "pg1",
       33,
       35,
       {33, 34, 35},
       {33, 34, 35},
       "hh6",
       nullptr,
       S::TheSlot,
       O::WholeGroup},
      {"dimonds", "pg2", 36, 37, {36, 37}, {36, 37}, "hh7"},
      // The bees complete only once the diamonds of "pg2" are in place as well.
      {"bees", "pg6", 38, 39, {38, 39}, {36, 37, 38, 39}, "hh8"},
  };
  return rows;
}

const std::vector<EggPlace>& eggPlaces() {
  static const std::vector<EggPlace> rows = {
      {"egg1", "t54", "egg1"},
      {"egg2", "t55", "egg2"},
      {"egg3", "t56", "egg3"},
      {"egg4", "t57", "egg4"},
  };
  return rows;
}

bool allEggsPlaced() {
  for (const EggPlace& place : eggPlaces())
    if (!Gamevar::instance().get(place.flag)) return false;
  return true;
}

const SingleTargetRule* singleTargetFor(int item) {
  for (const SingleTargetRule& r : singleTargetRules())
    if (r.item == item) return &r;
  return nullptr;
}

const SlotGroupRule* slotGroupFor(int item) {
  for (const SlotGroupRule& g : slotGroupRules())
    if (item >= g.firstItem && item <= g.lastItem) return &g;
  return nullptr;
}

}  // namespace pv
