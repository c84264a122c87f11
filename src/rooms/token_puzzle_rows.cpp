// The token puzzles: their rule, board, targets and start layout, what must hold first,
// the item used up and the room object that opens. Each start layout is solvable under
// its rule (the token puzzle test finds the shortest solution of each).

#include "rooms/token_puzzle.h"

namespace pv {

const std::vector<TokenPuzzleRow>& tokenPuzzleRows() {
  static const std::vector<TokenPuzzleRow> rows = {
      {"Symbol160_193",
       MoveRule::SelectAndMove,
       // 3 rows of 5, numbered row by row
       {{2, 6},
        {1, 3, 7},
        {2, 4, 8},
        {3, 5, 9},
        {4, 10},
        {1, 7, 11},
        {2, 6, 8, 12},
        {3, 7, 9, 13},
        {4, 8, 10, 14},
        {5, 9, 15},
        {6, 12},
        {7, 11, 13},
        {8, 12, 14},
        {9, 13, 15},
        {10, 14}},
       {2, 3, 5, 8, 10, 11, 12, 14, 15},
       {12, 13, 15, 1, 4, 6, 7, 9, 10},
       "win14click",
       "win2click",
       3,
       "pz3",
       2},
      {"Symbol161_228",
       MoveRule::Slide,
       // the border 1 to 8 around the centre 9
       {{2, 8}, {1, 3, 9}, {2, 4}, {5, 3, 9}, {4, 6}, {5, 9, 7}, {6, 8}, {7, 1, 9}, {2, 4, 6, 8}},
       {1, 2, 3, 4, 5, 6, 7, 8},
       {2, 3, 4, 1, 6, 9, 8, 7},
       "clickNum13_Corrected",
       "win3click",
       5,
       "pz2",
       2},
      {"Symbol162_264",
       MoveRule::Slide,
       // a chain 1 to 6, each joined to 7
       {{2, 7}, {1, 3, 7}, {2, 4, 7}, {5, 3, 7}, {4, 6, 7}, {5, 7}, {1, 2, 3, 4, 5, 6}},
       {1, 2, 3, 4, 5, 6},
       {6, 3, 7, 5, 2, 4},
       "clickNum12_Corrected",
       "Clue2_Saw",
       10,
       "pz2",
       2},
      {"Symbol163_318",
       MoveRule::Swap,
       {{2, 6}, {1, 5, 6}, {4, 5, 6}, {3, 5}, {2, 4, 3}, {2, 1, 3}},
       {1, 2, 3, 4, 5, 6},
       {4, 3, 2, 1, 6, 5},
       "clickNum14_Corrected",
       "win1click",
       2,
       "pz3",
       3},
      {"Symbol164_320",
       MoveRule::Slide,
       // a ring 1 to 8 around the centre 9, joined to all
       {{2, 8, 9},
        {1, 3, 9},
        {2, 4, 9},
        {5, 3, 9},
        {4, 6, 9},
        {5, 9, 7},
        {6, 8, 9},
        {7, 1, 9},
        {1, 2, 3, 4, 5, 6, 7, 8}},
       {1, 2, 3, 4, 5, 6, 7, 8},
       {3, 5, 8, 1, 6, 7, 4, 9},
       "clickNum11_Corrected",
       "Clue3_Saw",
       11,
       "pz4",
       2},
  };
  return rows;
}

}  // namespace pv
