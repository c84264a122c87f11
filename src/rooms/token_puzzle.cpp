/*
 * Runs a board where layout_ is the record of which token stands where, and the clips' positions
 * only follow it. restore lays the tokens out and wires the presses; pressfunc and hitfunc check a
 * press against pathArr, start the slides and hand the new places to moved. That updates layout_,
 * tests for the solution and sets pressed, which turns presses away until checkfunc runs from a
 * timer.
 */
#include "rooms/token_puzzle.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "rooms/panel.h"

namespace pv {
namespace {

std::string holeName(int k) {
  return "h" + std::to_string(k);
}
std::string tokenName(int i) {
  return "m" + std::to_string(i);
}

// The selection glow: blue in the select-and-move puzzle, white in the swap puzzle.
InnerGlow glowOf(MoveRule rule) {
  InnerGlow g;
  g.blurX = g.blurY = 5;
  if (rule == MoveRule::Swap) {
    g.color = {1, 1, 1, 1};
    g.strength = 8;
  } else {
    g.color = {0, 0, 1, 1};
    g.strength = 5;
  }
  return g;
}

}  // namespace

TokenPuzzle::TokenPuzzle(Engine& engine, const ClipClass& cls, const TokenPuzzleRow& row)
    : RoomObject(engine, cls),
      pathArr(row.pathArr),
      ansArr(row.ansArr),
      H(static_cast<int>(row.pathArr.size())),
      len(static_cast<int>(row.ansArr.size())),
      row_(row) {}

std::shared_ptr<Clip> TokenPuzzle::hole(int k) const {
  return requiredChild(*this, holeName(k));
}
std::shared_ptr<Clip> TokenPuzzle::token(int i) const {
  return requiredChild(*this, tokenName(i));
}

// Takes the middle of the bounding box in the board's coordinates, so a clip's origin may lie
// anywhere in its art.
Point TokenPuzzle::centre(const DisplayObject& o) const {
  const Rect r = o.bounds(this);
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Gives a shift, not a position, because x and y need not be the clip's centre. A token centred on
// (40, 50) and a hole centred on (100, 50) give (60, 0).
Point TokenPuzzle::toHole(int i, int k) const {
  const Point from = centre(*token(i)), to = centre(*hole(k));
  return {to.x - from.x, to.y - from.y};
}

// The list needs at least len entries, since it is indexed by token number without a range check.
void TokenPuzzle::placeAll(const std::vector<int>& holes) {
  layout_ = holes;
  for (int i = 1; i <= len; ++i) {
    auto t = token(i);
    if (!t || !hole(holes[i - 1])) continue;
    const Point d = toHole(i, holes[i - 1]);
    t->setPosition(t->x() + d.x, t->y() + d.y);
  }
}

void TokenPuzzle::restore() {
  // The start layout, or the solved one once solved: what the player earned shows.
  if (flag(row_.solved)) {
    placeAll(row_.ansArr);
    return;
  }
  // A solved board has returned by now, so the press handlers below are wired only while there is
  // something to solve.
  placeAll(row_.startArr);
  for (int i = 1; i <= len; ++i)
    if (auto t = token(i)) {
      t->setButtonMode(true);
      onPress(*t, "pressfunc", [this, i] { pressfunc(i); });
    }
  if (row_.rule == MoveRule::SelectAndMove)
    for (int k = 1; k <= H; ++k)
      if (auto h = hole(k)) {
        h->setButtonMode(true);
        onPress(*h, "hitfunc", [this, k] { hitfunc(k); });
      }
  // Under the slide rule hitNum holds the free hole between moves. Under the other two it holds
  // the hole of the selected token.
  if (row_.rule == MoveRule::Slide) hitNum = emptyHole();
}

int TokenPuzzle::holeOf(int i) const {
  auto t = token(i);
  for (int k = H; t && k >= 1; --k)
    if (auto h = hole(k); h && h->hitTestObject(*t)) return k;
  return 0;
}

// With three holes and layout_ {1, 3}, hole 2 is the first not found in the list.
int TokenPuzzle::emptyHole() const {
  for (int k = 1; k <= H; ++k)
    if (std::find(layout_.begin(), layout_.end(), k) == layout_.end()) return k;
  return 0;
}

// The range test keeps the index valid when hitNum is 0, its value before a selection or when no
// hole is free. Links are read in one direction only, so a path usable both ways must be listed
// under both holes.
bool TokenPuzzle::joined(int from, int to) const {
  if (from < 1 || from > H) return false;
  const std::vector<int>& next = pathArr[from - 1];
  return std::find(next.begin(), next.end(), to) != next.end();
}

bool TokenPuzzle::busy() const {
  return pressed || flag(row_.solved);
}

void TokenPuzzle::glow(int i, bool on) {
  if (auto t = token(i))
    t->setFilter(on ? std::optional<InnerGlow>(glowOf(row_.rule)) : std::nullopt);
}

void TokenPuzzle::select(int i) {
  if (selected) glow(*selected, false);
  selected = i;
  glow(i, true);
  // Every later joined test starts from hitNum, so it has to follow the selection.
  hitNum = standsOn(i);
}

void TokenPuzzle::pressfunc(int i) {
  if (busy()) return;
  switch (row_.rule) {
    case MoveRule::SelectAndMove:
      select(i);
      break;
    case MoveRule::Slide:
      hitNum1 = standsOn(i);
      // The test runs from the free hole to the token's hole: with hole 4 free and the token on 5,
      // pathArr[3] must contain 5.
      if (joined(hitNum, hitNum1)) {
        slideBy(i, toHole(i, hitNum));
        moved({{i, hitNum}});
      } else {
        hitNum = emptyHole();
      }
      break;
    case MoveRule::Swap:
      if (!selected) {
        select(i);
        break;
      }
      hitNum1 = standsOn(i);
      // A press on a token that is not a neighbour moves the selection to it, and a press on the
      // selected token itself changes nothing.
      if (i != *selected && joined(hitNum, hitNum1)) {
        glow(i, true);
        // One shift serves both tokens: with each centred on its hole, the way back is the same
        // distance negated. It is measured before either slide starts.
        const Point d = toHole(*selected, hitNum1);
        slideBy(*selected, d);
        slideBy(i, {-d.x, -d.y});
        moved({{*selected, hitNum1}, {i, hitNum}});
      } else if (i != *selected) {
        select(i);
      }
      break;
  }
}

void TokenPuzzle::hitfunc(int k) {
  if (busy() || !selected) return;  // no token selected yet
  // layout_ is asked here, not the art, so a hole counts as taken from the moment a token's move
  // to it is made.
  if (std::find(layout_.begin(), layout_.end(), k) != layout_.end()) return;  // taken
  if (!joined(hitNum, k)) return;
  hitNum1 = k;
  slideBy(*selected, toHole(*selected, k));
  moved({{*selected, k}});
}

void TokenPuzzle::slideBy(int i, Point d) {
  auto t = token(i);
  if (!t) return;
  engine().tweens().to(t, kMoveMs, TweenTarget().toX(t->x() + d.x).toY(t->y() + d.y));
}

void TokenPuzzle::moved(std::vector<std::pair<int, int>> tokensToHoles) {
  // The places must be written before solvedBy compares them with the answer. A swap passes two
  // pairs and both are stored before the test.
  for (const auto& [i, k] : tokensToHoles) layout_[static_cast<size_t>(i - 1)] = k;
  pressed = true;
  playsound("puzzlerotatesound");
  // Solved the moment the solving move is made; the slide and the rest only show it.
  if (solvedBy() && flag(row_.precondition)) {
    save(row_.solved, true);
    removeItem(row_.item);
    // A board shown outside a close-up has no panel to close.
    if (auto* panel = dynamic_cast<Panel*>(parent())) {
      panel->releaseZoom();
      // The delay passed is 301 + 250 = 551 ms, which is longer than the 300 ms slide.
      panel->showSolved(kCheckMs + kCallMs, row_.roomObject, row_.startFrame);
    }
  }
  // One millisecond more than the slide, so the tokens are due to be at rest before another press
  // can measure a shift from them.
  after(kCheckMs, [this] { checkfunc(); });
}

bool TokenPuzzle::solvedBy() const {
  return layout_ == row_.ansArr;
}

void TokenPuzzle::checkfunc() {
  switch (row_.rule) {
    case MoveRule::SelectAndMove:
      // The token stays selected after its move, so the next move must start from its new hole.
      if (selected) hitNum = standsOn(*selected);
      break;
    case MoveRule::Slide:
      hitNum = emptyHole();
      break;
    case MoveRule::Swap:
      // Both tokens of a swap glow during the slide. Clearing them ahead of the solved test below
      // also leaves a finished board without glow.
      for (int i = 1; i <= len; ++i) glow(i, false);
      break;
  }
  if (flag(row_.solved)) return;  // stays busy: a solved board takes no presses
  if (row_.rule == MoveRule::Swap) selected.reset();
  pressed = false;
}

// The children are named from the sizes of pathArr and ansArr, matching the h and m names the
// puzzle looks up. The factory keeps a reference to row, which must outlive it.
RoomClass roomClassOf(const TokenPuzzleRow& row) {
  RoomClass rc{
      row.className,
      "token puzzle",
      1,
      {},
      {row.solved.name(), row.precondition.name()},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<TokenPuzzle>(e, c, row); }};
  for (size_t k = 1; k <= row.pathArr.size(); ++k) rc.children.push_back({holeName(k), 1, 1});
  for (size_t i = 1; i <= row.ansArr.size(); ++i) rc.children.push_back({tokenName(i), 1, 1});
  return rc;
}

}  // namespace pv
