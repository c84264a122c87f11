// The token puzzles, from the level: their rule, board, targets and start layout, what
// must hold first, the item used up and the room object that opens. Each start layout is
// solvable under its rule (the token puzzle test finds the shortest solution of each).

#include "rooms/level_rows.h"
#include "rooms/token_puzzle.h"

namespace pv {

const std::vector<TokenPuzzleRow>& tokenPuzzleRows() {
  return rowsFromLevel<TokenPuzzleRow>({RowKind::Board}, [](const LevelRow& r) {
    const MoveRule rule = r.rule == "selectAndMove" ? MoveRule::SelectAndMove
                          : r.rule == "swap"        ? MoveRule::Swap
                                                    : MoveRule::Slide;
    return TokenPuzzleRow{r.className.c_str(),
                          rule,
                          r.paths,
                          r.answer,
                          r.start,
                          *r.solved,
                          r.needs.front(),
                          r.removes.front(),
                          r.hotspot.c_str(),
                          r.startFrame};
  });
}

}  // namespace pv
