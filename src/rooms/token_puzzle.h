#pragma once
// Token puzzles: holes `h1` to `hH` and tokens `m1` to `mT` on a board in an exit-only
// panel. Tokens move between neighbouring holes (`pathArr`) under one of three rules:
//  - select-and-move: press a token to select it (it glows), then a free neighbouring
//    hole; it moves there and stays selected;
//  - slide: press a token next to the one empty hole and it slides in;
//  - swap: select a token, then press a token next to it, and the two change places.
// The board keeps where each token stands; a move changes that at once and is tested at
// once: every token on its target hole (`ansArr`) and the precondition set solve the
// puzzle there and then (flag saved, item removed). The 0.3 s slide only shows the move;
// the next press is taken 301 ms after it, and 250 ms after the solving move the slot's
// room object plays and the panel closes, even if the panel was left meanwhile. Each
// showing starts from the start layout; a solved board shows its solved layout and takes
// no presses.

#include <memory>
#include <optional>
#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

enum class MoveRule { SelectAndMove, Slide, Swap };

struct TokenPuzzleRow {
  const char* className;
  MoveRule rule;
  std::vector<std::vector<int>> pathArr;  // entry k-1: the neighbours of hole k
  std::vector<int> ansArr;                // entry i-1: the target hole of token i
  std::vector<int> startArr;              // entry i-1: the hole token i starts on
  Flag solved;
  Flag precondition;
  int item;                // removed on success
  const char* roomObject;  // the slot's hotspot, "pz2" to "pz4"
  int startFrame;          // it plays from here
};

RoomClass roomClassOf(const TokenPuzzleRow& row);

const std::vector<TokenPuzzleRow>& tokenPuzzleRows();

class TokenPuzzle : public RoomObject {
 public:
  TokenPuzzle(Engine& engine, const ClipClass& cls, const TokenPuzzleRow& row);

  static constexpr int kMoveMs = 300, kCheckMs = 301, kCallMs = 250;

  void pressfunc(int token);
  void hitfunc(int hole);  // select-and-move: a press on a hole
  // After a move's slide: the board takes presses again.
  void checkfunc();

  // The hole the art shows a token on: the highest-numbered hole its box overlaps (0:
  // none). Once a slide has ended, the same as `standsOn`.
  int holeOf(int token) const;
  // The hole a token stands on since its last move.
  int standsOn(int token) const { return layout_[static_cast<size_t>(token - 1)]; }
  // The lowest-numbered hole no token stands on (0: none).
  int emptyHole() const;

  const std::vector<std::vector<int>>& pathArr;
  const std::vector<int>& ansArr;
  const int H, len;
  std::optional<int> selected;  // select-and-move and swap
  int hitNum = 0, hitNum1 = 0;
  bool pressed = false;

 private:
  void restore() override;
  std::shared_ptr<Clip> hole(int k) const;
  std::shared_ptr<Clip> token(int i) const;
  bool joined(int from, int to) const;
  void select(int token);
  void glow(int token, bool on);
  // Starts a move of `token` by `delta`; both of a swap start together.
  void slideBy(int token, Point delta);
  // A move made: `tokens` now stand on `holes`; the board is tested at once.
  void moved(std::vector<std::pair<int, int>> tokensToHoles);
  void placeAll(const std::vector<int>& holes);  // token i centred on holes[i-1]
  bool solvedBy() const;
  Point centre(const DisplayObject& o) const;
  Point toHole(int token, int hole) const;  // how far the token is from that hole's centre
  bool busy() const;

  const TokenPuzzleRow& row_;
  std::vector<int> layout_;  // entry i-1: the hole token i stands on
};

}  // namespace pv
