// Pointer input over the busiest real room (the play screen's labelled frame with the
// most shapes): taps on the middle of every clip drawn there, and drags from one to the
// next with a pointer move every 4 stage pixels, as a finger sends them. Each event is
// timed on its own; `median_us` and `p99_us` are over all events of the run. Target: a
// tap (press and release) or a move at most 50 us median.
//
//   input_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "real_rooms.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Replay {
  pv::bench::RealRooms rooms;
  std::vector<pv::Point> taps;
  std::vector<double> micros;

  Replay() {
    rooms.show(rooms.busiest());
    taps = pv::bench::tapPoints(rooms.engine().stage());
  }
  pv::Input& input() { return rooms.engine().input(); }

  void report(benchmark::State& state) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    state.counters["shapes"] = rooms.busiest().shapes;
    state.counters["objects"] = rooms.busiest().objects;
    state.SetLabel(rooms.busiest().label);
  }
};

template <class Body>
void timeOne(std::vector<double>& micros, Body body) {
  const auto start = Clock::now();
  body();
  micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
}

void BM_TapBusiestRoom(benchmark::State& state) {
  Replay r;
  size_t i = 0;
  for (auto _ : state) {
    const pv::Point p = r.taps[i++ % r.taps.size()];
    timeOne(r.micros, [&] {
      r.input().press(p);
      r.input().release(p);
    });
  }
  r.report(state);
  state.counters["tap_points"] = static_cast<double>(r.taps.size());
}

// The pointer path of a drag from each tap point to the next: a move every 4 pixels.
std::vector<pv::Point> dragPath(const std::vector<pv::Point>& taps) {
  std::vector<pv::Point> path;
  for (size_t i = 0; i + 1 < taps.size(); ++i) {
    const pv::Point a = taps[i], b = taps[i + 1];
    const int steps = std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y) / 4));
    for (int s = 0; s < steps; ++s) {
      const double k = static_cast<double>(s) / steps;
      path.push_back({a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k});
    }
  }
  return path;
}

void BM_DragMoveBusiestRoom(benchmark::State& state) {
  Replay r;
  const std::vector<pv::Point> path = dragPath(r.taps);
  // The clip under the first press follows the pointer, as a dragged item does.
  r.input().press(path.front());
  r.input().startDrag(r.input().targetAt(path.front()));
  size_t i = 0;
  for (auto _ : state) {
    const pv::Point p = path[i++ % path.size()];
    timeOne(r.micros, [&] { r.input().move(p); });
  }
  r.input().stopDrag();
  r.input().release(path.front());
  r.report(state);
  state.counters["path_moves"] = static_cast<double>(path.size());
}

void BM_FirstTapInRoom(benchmark::State& state) {
  // The first tap after walking into the room, when nothing of it has been hit yet.
  Replay r;
  const pv::bench::Room& busiest = r.rooms.busiest();
  const pv::bench::Room& other = r.rooms.rooms().front().frame == busiest.frame
                                     ? r.rooms.rooms().back()
                                     : r.rooms.rooms().front();
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    r.rooms.show(other);
    r.rooms.show(busiest);
    state.ResumeTiming();
    const pv::Point p = r.taps[i++ % r.taps.size()];
    timeOne(r.micros, [&] {
      r.input().press(p);
      r.input().release(p);
    });
  }
  r.report(state);
}

BENCHMARK(BM_TapBusiestRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragMoveBusiestRoom)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstTapInRoom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
