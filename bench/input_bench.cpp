// Pointer input in the real game (real_game.h: its content, its behaviours and its save
// store in a folder of its own) in its busiest room (the play screen's labelled frame with
// the most shapes), each event handed to the engine's input as the window hands it:
//   TapAcrossRoom  a tap (press and release) on the middle of each thing drawn in the
//                  room, with whatever the game does with it (nothing, a sound, a panel
//                  opened, a pick-up, a walk to the next room), each the first after the
//                  room was entered anew: before each, what the last one started plays
//                  out, its pick-up is put back and the room is entered anew;
//   TapPickUp      a tap on a pick-up lying in the room, the room already tapped since it
//                  was entered: the hit test, the item held and saved in one store
//                  transaction, its icon put in the bag and its copy's fly-in started;
//   FirstTapInRoom the same tap as the first after walking into the room, when nothing of
//                  it has been hit yet;
//   Drag           an item of a drop rule of the room taken from the bag (press), moved to
//                  its target with a pointer move every 4 stage pixels as a finger sends
//                  them (the icon follows), and let go there (release): the item used up
//                  and saved, the target playing.
// Each event is timed on its own; `median_us` and `p99_us` are over the run's taps, or
// its moves (with `press_us` and `release_us`, medians, for the drag's two ends). What
// comes between (the fly-in landing, the item put back, the room entered anew) is not
// timed. Target: a tap or a move at most 50 us median.
//
//   input_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/clip.h"
#include "platform/core/object_path.h"
#include "play/drop_tables.h"
#include "play/play_screen.h"
#include "real_game.h"
#include "real_rooms.h"
#include "state/gamevar.h"

namespace {

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> v, int pct) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

template <class Body>
double timeOne(Body body) {
  const auto start = Clock::now();
  body();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

bool holds(pv::PlayScreen& play, int item) {
  const auto& held = play.inventory().collectArr();
  return std::find(held.begin(), held.end(), "i" + std::to_string(item)) != held.end();
}

// The busiest room of a new game and the pick-ups lying there.
struct BusiestRoom {
  pv::bench::RealGame game;
  std::string room = game.busiestRoom();
  std::vector<pv::PickupRow> pickups;

  BusiestRoom() {
    game.play().gotoAndStop(room);
    game.engine().advanceBy(100);
    pickups = game.pickupsShown();
    if (pickups.empty()) throw std::runtime_error("no pick-up lies in " + room);
  }
  pv::Input& input() { return game.engine().input(); }

  // Taps the pick-up where the pointer reaches it; throws unless the item is then held.
  // Returns the press and release's time in microseconds.
  double tap(const pv::PickupRow& row) {
    const pv::Point p = game.pointOf(std::string("@") + row.className + ".obj");
    const double us = timeOne([&] {
      input().press(p);
      input().release(p);
    });
    if (!holds(game.play(), row.item))
      throw std::runtime_error("the tap did not pick up item " + std::to_string(row.item));
    game.engine().advanceBy(1500);  // the copy lands and the input lock is off again
    return us;
  }
  // Every pick-up of the room put back, the room entered anew.
  void reset() {
    for (const pv::PickupRow& row : pickups)
      if (holds(game.play(), row.item)) game.putBack(row.item);
    game.enterAnew(room);
  }
  void report(benchmark::State& state, const std::vector<double>& micros) {
    state.counters["median_us"] = percentile(micros, 50);
    state.counters["p99_us"] = percentile(micros, 99);
    state.counters["pickups"] = static_cast<double>(pickups.size());
    state.SetLabel(room);
  }
};

void BM_TapAcrossRoom(benchmark::State& state) {
  BusiestRoom r;
  const std::vector<pv::Point> taps = pv::bench::tapPoints(r.game.engine().stage());
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    r.reset();
    const pv::Point p = taps[i++ % taps.size()];
    micros.push_back(timeOne([&] {
      r.input().press(p);
      r.input().release(p);
    }));
    state.SetIterationTime(micros.back() / 1e6);
    r.game.engine().advanceBy(1500);
  }
  r.report(state, micros);
  state.counters["tap_points"] = static_cast<double>(taps.size());
}

void BM_TapPickUp(benchmark::State& state) {
  // Each round walks in and takes the first pick-up untimed, then times the others.
  BusiestRoom r;
  if (r.pickups.size() < 2)
    throw std::runtime_error("one pick-up lies in " + r.room + ": no second tap");
  std::vector<double> micros;
  size_t next = r.pickups.size();
  for (auto _ : state) {
    if (next == r.pickups.size()) {
      r.reset();
      r.tap(r.pickups.front());
      next = 1;
    }
    micros.push_back(r.tap(r.pickups[next++]));
    state.SetIterationTime(micros.back() / 1e6);
  }
  r.report(state, micros);
}

void BM_FirstTapInRoom(benchmark::State& state) {
  BusiestRoom r;
  std::vector<double> micros;
  size_t i = 0;
  for (auto _ : state) {
    r.reset();
    micros.push_back(r.tap(r.pickups[i++ % r.pickups.size()]));
    state.SetIterationTime(micros.back() / 1e6);
  }
  r.report(state, micros);
}

// A drop rule of the room whose target is there to take its item: the item given to the
// bag, its target at its first frame.
class DragToUse {
 public:
  DragToUse() {
    pv::PlayScreen& play = room_.game.play();
    for (const pv::SingleTargetRule& rule : pv::singleTargetRules()) {
      if (room_.room != rule.room) continue;
      if (auto target = play.child(rule.target); target && target->currentFrame() == 1) {
        rule_ = &rule;
        target_ = target;
        break;
      }
    }
    if (!rule_) throw std::runtime_error("no drop rule's target waits in " + room_.room);
  }

  // One drag: its press, each move and its release timed into the lists.
  void run(std::vector<double>& presses, std::vector<double>& moves,
           std::vector<double>& releases) {
    pv::bench::RealGame& game = room_.game;
    pv::Gamevar::instance().save("h", rule_->item, false);
    target_->gotoAndStop(1);
    game.play().giveItem(rule_->item);
    game.engine().advanceBy(1500);
    const std::string icon = "i" + std::to_string(rule_->item);
    const pv::Point from = game.pointOf(icon);
    const pv::Rect box = target_->bounds();
    const pv::Point to{box.x + box.width / 2, box.y + box.height / 2};
    const auto dragged = findPath(game.engine().stage(), icon);
    const pv::Rect home = dragged->bounds();
    pv::Input& input = room_.input();
    presses.push_back(timeOne([&] { input.press(from); }));
    const int steps = std::max(1, static_cast<int>(std::hypot(to.x - from.x, to.y - from.y) / 4));
    for (int s = 1; s <= steps; ++s) {
      const double k = static_cast<double>(s) / steps;
      const pv::Point p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
      moves.push_back(timeOne([&] { input.move(p); }));
    }
    const pv::Rect over = dragged->bounds();
    if (std::abs(over.x - home.x - (to.x - from.x)) > 1 ||
        std::abs(over.y - home.y - (to.y - from.y)) > 1)
      throw std::runtime_error(icon + " did not follow the pointer");
    releases.push_back(timeOne([&] { input.release(to); }));
    if (target_->currentFrame() != 2 || holds(game.play(), rule_->item))
      throw std::runtime_error(icon + " let go over " + rule_->target + " was not used");
    game.engine().advanceBy(1500);  // the target plays out
  }

  BusiestRoom& room() { return room_; }
  const pv::SingleTargetRule& rule() const { return *rule_; }

 private:
  BusiestRoom room_;
  const pv::SingleTargetRule* rule_ = nullptr;
  std::shared_ptr<pv::Clip> target_;
};

void BM_Drag(benchmark::State& state) {
  DragToUse drag;
  std::vector<double> presses, moves, releases;
  for (auto _ : state) {
    const size_t before = moves.size();
    drag.run(presses, moves, releases);
    double us = presses.back() + releases.back();
    for (size_t i = before; i < moves.size(); ++i) us += moves[i];
    state.SetIterationTime(us / 1e6);
  }
  state.counters["median_us"] = percentile(moves, 50);
  state.counters["p99_us"] = percentile(moves, 99);
  state.counters["press_us"] = percentile(presses, 50);
  state.counters["release_us"] = percentile(releases, 50);
  state.counters["moves"] = static_cast<double>(moves.size());
  state.SetLabel(drag.room().room + ", item " + std::to_string(drag.rule().item) + " to " +
                 drag.rule().target);
}

// Each run lasts as many events as it asks (Iterations), with the game's logic between.
BENCHMARK(BM_TapAcrossRoom)->Iterations(800)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TapPickUp)->Iterations(200)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstTapInRoom)->Iterations(100)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
