// The dial panels: the answer of each dial, what must hold first, what is used up and
// the hotspot that opens.

#include "rooms/dial_panel.h"

namespace pv {

// Built once and handed out by reference; each DialPanel keeps references to its row and to
// ansArr, so the table must stay alive and unchanged. The size of ansArr sets how many dials are
// looked up, and its entries are compared with the dials' current frames, which count from 1.
// Symbol33copy_190, for instance, needs dd1 to dd5 on frames 3, 7, 5, 2 and 4 with win11click set,
// then removes item 1. Its flag clickNum5_Corrected is in turn the precondition of
// Symbol30copy2_156, just as clickNum4_Corrected is for Symbol51copy_316, so renaming a solved
// flag affects other rows too.
const std::vector<DialPanelRow>& dialPanelRows() {
  // clang-format off
  static const std::vector<DialPanelRow> rows = {
      // panel               solved flag              ansArr                     precondition                                          removed       room
      {"Symbol189copy_265",  "clickNum7_Corrected",   {1, 2, 1, 2, 1, 2, 1, 2},  {"Clue4_Saw"},                                        {},           "pz1"},
      {"Symbol29copy_66",    "clickNum1_Corrected",   {2, 1, 2, 2, 1, 2},        {"h44"},                                              {},           "pz1"},
      {"Symbol33copy_190",   "clickNum5_Corrected",   {3, 7, 5, 2, 4},           {"win11click"},                                       {1},          "pz1"},
      {"Symbol30copy2_156",  "clickNum3_Corrected",   {2, 6, 4, 3},              {"clickNum5_Corrected"},                              {},           "pz1"},
      {"Symbol38copy_315",   "clickNum9_Corrected",   {6, 3, 9, 5},              {"t6"},                                               {},           "pz1"},
      {"Symbol53copy_292",   "clickNum8_Corrected",   {4, 2, 6, 3},              {"win4click", "win5click", "win6click", "win7click"}, {6, 7, 8, 9}, "pz1"},
      {"Symbol75copy_229",   "clickNum6_Corrected",   {3, 5, 9, 6},              {"Clue6_Saw"},                                        {},           "pz1"},
      {"Symbol16copy_155",   "clickNum4_Corrected",   {4, 7, 2, 5},              {"Clue5_Saw"},                                        {},           "pz2"},
      {"Symbol51copy_316",   "clickNum10_Corrected",  {3, 4, 6, 2},              {"clickNum4_Corrected"},                              {},           "pz2"},
      {"Symbol60copy_68",    "clickNum2_Corrected",   {1, 2, 2, 1, 2},           {"Clue1_Saw"},                                        {4},          "pz2"},
  };
  // clang-format on
  return rows;
}

}  // namespace pv
