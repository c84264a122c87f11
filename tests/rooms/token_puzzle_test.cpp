// Token puzzles: every start layout is solvable under its rule (a search of the rule's
// move graph finds the shortest solution, which the test prints and then plays through
// real presses); each rule's invalid presses do nothing; the selection glow; the 301 ms
// the solving move tested as it is made and the 250 ms completion after its slide (the swap
// puzzle playing its room object from frame 3); and a solved puzzle shown again in its
// solved layout, ignoring every press.

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <queue>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/panel.h"
#include "rooms/room_rig.h"
#include "rooms/token_puzzle.h"

namespace pv::testing {
namespace {

using Layout = std::vector<int>;  // entry i-1: the hole of token i

// One move: token `a` to hole `to` (select-and-move, slide) or tokens `a` and `b`
// changing places (swap).
struct Move {
  int a = 0, to = 0, b = 0;
};

std::vector<std::pair<Move, Layout>> movesFrom(const TokenPuzzleRow& row, const Layout& s) {
  std::vector<std::pair<Move, Layout>> out;
  const int holes = static_cast<int>(row.pathArr.size());
  std::vector<int> tokenOn(holes + 1, 0);
  for (size_t i = 0; i < s.size(); ++i) tokenOn[s[i]] = static_cast<int>(i + 1);
  for (size_t i = 0; i < s.size(); ++i)
    for (int next : row.pathArr[s[i] - 1]) {
      Layout t = s;
      if (row.rule == MoveRule::Swap) {
        const int j = tokenOn[next];
        if (j <= static_cast<int>(i + 1)) continue;  // each pair once
        std::swap(t[i], t[j - 1]);
        out.push_back({{static_cast<int>(i + 1), 0, j}, t});
      } else if (!tokenOn[next]) {
        t[i] = next;
        out.push_back({{static_cast<int>(i + 1), next, 0}, t});
      }
    }
  return out;
}

// The shortest solution: A* over the move graph. The estimate, the sum of every token's
// distance to its target (halved for swaps, which move two tokens), never overestimates,
// and changes by at most one a move, so the first time the targets come out of the
// queue their path is a shortest one.
std::optional<std::vector<Move>> shortestSolution(const TokenPuzzleRow& row) {
  const int holes = static_cast<int>(row.pathArr.size());
  std::vector<std::vector<int>> dist(holes + 1, std::vector<int>(holes + 1, 1 << 20));
  for (int from = 1; from <= holes; ++from) {
    std::queue<int> q;
    q.push(from);
    dist[from][from] = 0;
    while (!q.empty()) {
      const int h = q.front();
      q.pop();
      for (int n : row.pathArr[h - 1])
        if (dist[from][n] > dist[from][h] + 1) {
          dist[from][n] = dist[from][h] + 1;
          q.push(n);
        }
    }
  }
  const int perMove = row.rule == MoveRule::Swap ? 2 : 1;
  auto estimate = [&](const Layout& s) {
    int sum = 0;
    for (size_t i = 0; i < s.size(); ++i) sum += dist[s[i]][row.ansArr[i]];
    return (sum + perMove - 1) / perMove;
  };
  std::map<Layout, int> cost;
  std::map<Layout, std::pair<Layout, Move>> cameFrom;
  using Entry = std::pair<int, Layout>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
  const Layout start = row.startArr, goal = row.ansArr;
  cost[start] = 0;
  open.push({estimate(start), start});
  std::set<Layout> done;
  while (!open.empty()) {
    const Layout s = open.top().second;
    open.pop();
    if (!done.insert(s).second) continue;
    if (s == goal) {
      std::vector<Move> path;
      for (Layout at = s; at != start; at = cameFrom[at].first) path.push_back(cameFrom[at].second);
      std::reverse(path.begin(), path.end());
      return path;
    }
    for (const auto& [move, next] : movesFrom(row, s)) {
      const int c = cost[s] + 1;
      if (auto it = cost.find(next); it != cost.end() && it->second <= c) continue;
      cost[next] = c;
      cameFrom[next] = {s, move};
      open.push({c + estimate(next), next});
    }
  }
  return std::nullopt;
}

TEST(TokenPuzzle, EveryStartLayoutIsSolvableIn8To25Moves) {
  for (const TokenPuzzleRow& row : tokenPuzzleRows()) {
    SCOPED_TRACE(row.className);
    const size_t holes = row.pathArr.size(), tokens = row.ansArr.size();
    ASSERT_EQ(row.startArr.size(), tokens);
    std::set<int> used(row.startArr.begin(), row.startArr.end());
    ASSERT_EQ(used.size(), tokens) << "two tokens start on one hole";
    ASSERT_GE(*used.begin(), 1);
    ASSERT_LE(*used.rbegin(), static_cast<int>(holes));
    if (row.rule == MoveRule::Slide) {
      ASSERT_EQ(holes, tokens + 1);
    }
    const auto solution = shortestSolution(row);
    ASSERT_TRUE(solution) << "the start layout cannot reach the targets";
    std::cout << row.className << ": shortest solution " << solution->size() << " moves\n";
    EXPECT_GE(solution->size(), 8u);
    EXPECT_LE(solution->size(), 25u);
  }
}

// Where each puzzle stands in the rig: its room, its panel, the hotspot it plays and the
// frame that it plays it from.
struct Board {
  const char* cls;
  const char* room;
  const char* slot;
  const char* hotspot;
  int startFrame;
};

const Board kBoards[] = {
    {"Symbol160_193", "pg1", "pz30", "pz3", 2}, {"Symbol161_228", "pg6", "pz20", "pz2", 2},
    {"Symbol162_264", "pg7", "pz20", "pz2", 2}, {"Symbol163_318", "pg2", "pz30", "pz3", 3},
    {"Symbol164_320", "pg3", "pz40", "pz4", 2},
};

const TokenPuzzleRow& rowOf(const Board& b) {
  for (const TokenPuzzleRow& row : tokenPuzzleRows())
    if (std::string(row.className) == b.cls) return row;
  throw std::runtime_error(std::string("no row for ") + b.cls);
}

struct BoardRig {
  // The board's panel opened as its hotspot opens it (a hotspot whose padlock is shut opens
  // the padlock instead; the board's own test of its precondition is what these cases try).
  explicit BoardRig(const Board& b) : board(b) {
    rig.show(b.room);
    Panel::open(&rig.play(), b.slot);
  }
  TokenPuzzle& puzzle() { return dynamic_cast<TokenPuzzle&>(rig.clip(path())); }
  std::string path() const { return std::string(board.slot) + ".board"; }
  void token(int i) { rig.press(path() + ".m" + std::to_string(i)); }
  void hole(int k) { rig.press(path() + ".h" + std::to_string(k)); }
  Layout layout() {
    Layout out;
    for (int i = 1; i <= puzzle().len; ++i) out.push_back(puzzle().holeOf(i));
    return out;
  }
  bool glows(int i) { return rig.clip(path() + ".m" + std::to_string(i)).filter().has_value(); }
  void play(const Move& m) {
    switch (rowOf(board).rule) {
      case MoveRule::SelectAndMove:
        token(m.a);
        hole(m.to);
        break;
      case MoveRule::Slide:
        token(m.a);
        break;
      case MoveRule::Swap:
        token(m.a);
        token(m.b);
        break;
    }
    rig.wait(TokenPuzzle::kCheckMs);
  }
  const Board& board;
  RoomRig rig;
};

TEST(TokenPuzzle, EachTokenOfTheArtOverlapsExactlyItsHoleAtTheStartAndOnItsTarget) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.cls);
    BoardRig r(b);
    const TokenPuzzleRow& row = rowOf(b);
    EXPECT_EQ(r.layout(), row.startArr);
    TokenPuzzle& p = r.puzzle();
    auto overlaps = [&](int i) {
      int n = 0;
      for (int k = 1; k <= p.H; ++k)
        n += p.child("h" + std::to_string(k))->hitTestObject(*p.child("m" + std::to_string(i)));
      return n;
    };
    for (int i = 1; i <= p.len; ++i) EXPECT_EQ(overlaps(i), 1) << "token " << i << " at start";
    // Every token moved to its target hole's centre.
    for (int i = 1; i <= p.len; ++i) {
      auto token = p.child("m" + std::to_string(i));
      const Rect t = token->bounds(&p),
                 h = p.child("h" + std::to_string(row.ansArr[i - 1]))->bounds(&p);
      token->setPosition(token->x() + (h.x + h.width / 2) - (t.x + t.width / 2),
                         token->y() + (h.y + h.height / 2) - (t.y + t.height / 2));
    }
    for (int i = 1; i <= p.len; ++i) EXPECT_EQ(overlaps(i), 1) << "token " << i << " on target";
    EXPECT_EQ(r.layout(), row.ansArr);
  }
}

TEST(TokenPuzzle, EachIsSolvedByItsShortestSolutionOnlyOnceItsPreconditionHolds) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.cls);
    const TokenPuzzleRow& row = rowOf(b);
    BoardRig r(b);
    const auto solution = shortestSolution(row);
    ASSERT_TRUE(solution);
    for (const Move& m : *solution) r.play(m);
    ASSERT_EQ(r.layout(), row.ansArr);
    EXPECT_FALSE(Gamevar::instance().get(row.solved));  // the precondition is false
    EXPECT_FALSE(r.puzzle().pressed);

    // With the precondition set, one move away and one back are tested.
    Gamevar::instance().save(row.precondition, true);
    const auto away = movesFrom(row, row.ansArr).front().first;
    r.play(away);
    Move back = away;
    if (row.rule != MoveRule::Swap) back.to = row.ansArr[away.a - 1];
    r.play(back);
    EXPECT_TRUE(Gamevar::instance().get(row.solved));
    EXPECT_TRUE(r.rig.saved(row.solved.name()));
    EXPECT_FALSE(r.rig.zoomsvar());
    const auto removed = r.rig.traced("inventory", {{"op", "objremfn"}});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]["icon"], "i" + std::to_string(row.item));

    Clip& hotspot = r.rig.clip(b.hotspot);
    Clip& panel = r.rig.clip(b.slot);
    r.rig.wait(TokenPuzzle::kCallMs - 2);  // the last move was tested, and solved it, just now
    EXPECT_EQ(panel.currentFrame(), 2);
    EXPECT_EQ(hotspot.currentFrame(), 1);
    r.rig.wait(3);
    EXPECT_EQ(panel.currentFrame(), 1);
    EXPECT_EQ(hotspot.currentFrame(), b.startFrame);
  }
}

// The player leaves the board at any moment after the solving move: it was solved and
// saved as the move was made, its room object still plays, and the board shows solved.
TEST(TokenPuzzle, TheSolvingMoveIsSavedAsItIsMadeWhateverMomentTheBoardIsLeft) {
  const int exitAfterMs[] = {0, 200, 320, 600};
  for (const Board& b : kBoards)
    for (int exitAfter : exitAfterMs) {
      SCOPED_TRACE(std::string(b.cls) + ", exit " + std::to_string(exitAfter) + " ms after");
      const TokenPuzzleRow& row = rowOf(b);
      BoardRig r(b);
      Gamevar::instance().save(row.precondition, true);
      const auto solution = shortestSolution(row);
      ASSERT_TRUE(solution);
      for (size_t m = 0; m + 1 < solution->size(); ++m) r.play((*solution)[m]);
      ASSERT_FALSE(Gamevar::instance().get(row.solved));
      const Move last = solution->back();
      r.token(last.a);
      if (row.rule == MoveRule::SelectAndMove) r.hole(last.to);
      if (row.rule == MoveRule::Swap) r.token(last.b);
      // No time has passed: the board is solved and saved in that press.
      EXPECT_TRUE(Gamevar::instance().get(row.solved));
      EXPECT_TRUE(r.rig.saved(row.solved.name()));
      EXPECT_FALSE(r.rig.zoomsvar());
      r.rig.wait(exitAfter);
      Clip& panel = r.rig.clip(b.slot);
      if (panel.currentFrame() == 2) r.rig.press(std::string(b.slot) + ".exitbtn");
      r.rig.wait(TokenPuzzle::kCheckMs + TokenPuzzle::kCallMs + 10);
      EXPECT_EQ(panel.currentFrame(), 1);
      EXPECT_GE(r.rig.clip(b.hotspot).currentFrame(), b.startFrame) << "its room object played";
      EXPECT_FALSE(r.rig.zoomsvar());
    }
}

TEST(SelectAndMove, InvalidPressesDoNothingAndTheSelectedTokenMovesOnHoleByHole) {
  BoardRig r(kBoards[0]);
  // start: token 4 on hole 1, token 1 on 12; holes 2, 3, 5, 8, 11, 14 are free
  r.hole(2);  // no token selected yet
  EXPECT_FALSE(r.puzzle().pressed);
  r.token(4);
  EXPECT_TRUE(r.glows(4));
  const std::optional<InnerGlow>& glow = r.rig.clip(r.path() + ".m4").filter();
  EXPECT_EQ(glow->color, (Color{0, 0, 1, 1}));
  EXPECT_EQ(glow->strength, 5);
  EXPECT_EQ(glow->blurX, 5);
  EXPECT_EQ(glow->blurY, 5);
  r.hole(3);  // free, two steps away
  r.hole(6);  // a neighbour, but taken by token 6
  EXPECT_FALSE(r.puzzle().pressed);
  EXPECT_EQ(r.layout(), rowOf(kBoards[0]).startArr);
  EXPECT_TRUE(r.glows(4));
  r.hole(2);  // a free neighbour
  EXPECT_TRUE(r.puzzle().pressed);
  r.token(1);  // ignored while the move runs
  r.rig.wait(TokenPuzzle::kCheckMs);
  EXPECT_FALSE(r.puzzle().pressed);
  EXPECT_EQ(r.puzzle().holeOf(4), 2);
  EXPECT_EQ(r.puzzle().hitNum, 2);
  EXPECT_TRUE(r.glows(4));
  EXPECT_FALSE(r.glows(1));
  r.hole(3);  // moves on at once
  r.rig.wait(TokenPuzzle::kCheckMs);
  EXPECT_EQ(r.puzzle().holeOf(4), 3);
  r.token(1);  // another token takes the selection and the glow
  EXPECT_TRUE(r.glows(1));
  EXPECT_FALSE(r.glows(4));
  EXPECT_EQ(r.rig.effects(), (std::vector<std::string>{"puzzlerotatesound", "puzzlerotatesound"}));
}

TEST(Slide, ATokenNotNextToTheEmptyHoleMovesNothing) {
  BoardRig r(kBoards[1]);  // Symbol161_228: hole 5 starts empty; 4 and 6 are its neighbours
  EXPECT_EQ(r.puzzle().hitNum, 5);
  r.token(1);  // on hole 2
  r.token(6);  // on hole 9, not joined to 5
  EXPECT_FALSE(r.puzzle().pressed);
  EXPECT_EQ(r.layout(), rowOf(kBoards[1]).startArr);
  Clip& three = r.rig.clip(r.path() + ".m3");
  const Point from{three.x(), three.y()};
  r.token(3);  // on hole 4, next to 5
  EXPECT_TRUE(r.puzzle().pressed);
  r.token(5);  // ignored while the move runs
  r.rig.wait(TokenPuzzle::kMoveMs / 2);
  const Point half{three.x(), three.y()};
  r.rig.wait(TokenPuzzle::kMoveMs / 2);
  const Point to{three.x(), three.y()};
  // A straight line over 0.3 s: halfway at half the time.
  EXPECT_NEAR(half.x, (from.x + to.x) / 2, 4);
  EXPECT_NEAR(half.y, (from.y + to.y) / 2, 4);
  EXPECT_GT(std::abs(to.x - from.x) + std::abs(to.y - from.y), 50);
  r.rig.wait(TokenPuzzle::kCheckMs - TokenPuzzle::kMoveMs);
  EXPECT_EQ(r.puzzle().holeOf(3), 5);
  EXPECT_EQ(r.puzzle().hitNum, 4);
  EXPECT_EQ(r.puzzle().holeOf(5), 6);
  for (int i = 1; i <= 8; ++i) EXPECT_FALSE(r.glows(i));
  EXPECT_EQ(r.rig.effects(), std::vector<std::string>{"puzzlerotatesound"});
}

TEST(Swap, TheSelectionFollowsTheRuleAndASwapEndsWithNoTokenSelected) {
  BoardRig r(kBoards[3]);  // Symbol163_318: token i starts on hole 4 3 2 1 6 5
  r.token(1);              // on hole 4
  EXPECT_TRUE(r.glows(1));
  const std::optional<InnerGlow>& glow = r.rig.clip(r.path() + ".m1").filter();
  EXPECT_EQ(glow->color, (Color{1, 1, 1, 1}));
  EXPECT_EQ(glow->strength, 8);
  r.token(1);  // the selected token again: still selected
  EXPECT_EQ(r.puzzle().selected, 1);
  r.token(5);  // on hole 6, not joined to 4: selects token 5 instead
  EXPECT_EQ(r.puzzle().selected, 5);
  EXPECT_FALSE(r.glows(1));
  EXPECT_TRUE(r.glows(5));
  EXPECT_FALSE(r.puzzle().pressed);
  r.token(4);  // on hole 1, joined to 6: they change places
  EXPECT_TRUE(r.puzzle().pressed);
  EXPECT_TRUE(r.glows(4));
  EXPECT_TRUE(r.glows(5));
  r.rig.wait(TokenPuzzle::kCheckMs);
  EXPECT_EQ(r.puzzle().holeOf(4), 6);
  EXPECT_EQ(r.puzzle().holeOf(5), 1);
  EXPECT_FALSE(r.puzzle().selected);
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(r.glows(i));
  EXPECT_FALSE(r.puzzle().pressed);
}

TEST(TokenPuzzle, ShownAgainAfterItWasSolvedItShowsTheSolvedLayoutAndIgnoresEveryPress) {
  for (const Board& b : kBoards) {
    SCOPED_TRACE(b.cls);
    const TokenPuzzleRow& row = rowOf(b);
    RoomRig rig;
    rig.show(b.room);
    Gamevar::instance().save(row.solved, true);
    Clip& panel = rig.clip(b.slot);
    panel.gotoAndStop(2);  // as its hotspot, still armed from before the success, opens it
    auto& p = dynamic_cast<TokenPuzzle&>(rig.clip(std::string(b.slot) + ".board"));
    Layout before;
    for (int i = 1; i <= p.len; ++i) before.push_back(p.holeOf(i));
    EXPECT_EQ(before, row.ansArr);
    for (int i = 1; i <= p.len; ++i)
      rig.press(std::string(b.slot) + ".board.m" + std::to_string(i));
    for (int k = 1; k <= p.H; ++k) rig.press(std::string(b.slot) + ".board.h" + std::to_string(k));
    rig.wait(400);
    Layout after;
    for (int i = 1; i <= p.len; ++i) after.push_back(p.holeOf(i));
    EXPECT_EQ(after, row.ansArr);
    EXPECT_TRUE(rig.effects().empty());
    rig.press(std::string(b.slot) + ".exitbtn");
    EXPECT_EQ(panel.currentFrame(), 1);
  }
}

}  // namespace
}  // namespace pv::testing
