// The engine's own cost: one content frame with 2,000 playing clips on stage (logic
// only, no drawing), and a headless script of 10,000 pointer events and waits.

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/demo_behaviours.h"
#include "platform/core/engine.h"
#include "platform/headless/script_runner.h"

namespace {

// Each Spinner replaces its rectangle at frame 16 and tweens its Dot from frame 1 to 30, so a
// content frame has both key changes and in-between positions to work out.
const char* kSpinners = R"({"classes": {
  "Spinner": {"frames": 30, "layers": [
    {"keys": [ {"at": 1, "shapes": [{"rect": [0, 0, 10, 10], "fill": "#336699"}]},
               {"at": 16, "shapes": [{"rect": [0, 0, 12, 12], "fill": "#993366"}]} ]},
    {"keys": [ {"at": 1, "place": {"class": "Dot", "name": "dot"}, "tween": true},
               {"at": 30, "place": {"class": "Dot", "name": "dot", "x": 20, "rotation": 90}} ]} ]},
  "Dot": {"shapes": [{"circle": [0, 0, 3], "fill": "#ffffff"}]} }})";

void BM_ContentFrame2000Clips(benchmark::State& state) {
  pv::Engine engine;
  engine.library().loadText(kSpinners, "bench.json");
  for (int i = 0; i < 2000; ++i) {
    auto clip = engine.create("Spinner");
    // The clips form a grid 80 wide, 10 apart across and 19 apart down: clip 1999 lands at x 790
    // (column 79) and y 456 (row 24).
    clip->setPosition(i % 80 * 10, i / 80 * 19);
    engine.stage().addChild(clip);
  }
  for (auto _ : state) engine.contentFrame();
  // 2,000 spinners plus their 2,000 dots.
  state.counters["clips"] = 4000;
}
BENCHMARK(BM_ContentFrame2000Clips)->Unit(benchmark::kMicrosecond);

void BM_HeadlessScript10000Events(benchmark::State& state) {
  std::string script;
  // Four lines a pass over 2,500 passes make the 10,000 events that the counter below states as a
  // fixed number, so change both together.
  for (int i = 0; i < 2500; ++i) script += "tap lamp\nmove 100 100\ntap 400 300\nwait 40\n";
  for (auto _ : state) {
    // A new engine per iteration keeps one run's state out of the next, which also puts loading
    // the demo content inside the measured time.
    pv::Engine engine;
    engine.library().loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/demo");
    pv::addDemoBehaviours(engine.behaviours());
    auto root = engine.create("DemoRoot");
    engine.stage().addChild(root);
    pv::ScriptRunner runner(engine, nullptr);
    std::istringstream in(script);
    if (!runner.run(in, "bench")) state.SkipWithError(runner.error().c_str());
  }
  state.counters["events"] = 10000;
}
BENCHMARK(BM_HeadlessScript10000Events)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
