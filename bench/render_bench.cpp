// Drawing the busiest demo scene (content/demo/busy.json) at 800 x 480 and 1600 x 960:
// the first, uncached draw; a frame where one small clip moves; a frame where nothing
// changed (the window asks first and draws nothing). Budgets: 2 ms at 800 x 480 and
// 4 ms at 1600 x 960 for a frame; `of_budget` is the mean time over the budget.
//
//   render_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <chrono>
#include <memory>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace {

struct Busy {
  pv::Engine engine;
  std::shared_ptr<pv::Clip> scene;
  pv::DisplayObject::Ptr mover;
  cairo_surface_t* target;

  Busy(int width, int height)
      : target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
    engine.library().loadFile(PLUMVALE_CONTENT_DIR "/demo/busy.json");
    engine.library().check();
    scene = engine.create("BusyScene");
    engine.stage().addChild(scene);
    mover = scene->childByName("mover");
  }
  ~Busy() { cairo_surface_destroy(target); }
  const pv::DisplayObject& stage() { return engine.stage(); }
};

double budgetMs(const benchmark::State& state) {
  return state.range(0) > 800 ? 4.0 : 2.0;
}

// Times the loop body by hand so the mean can be set against the budget.
template <class Body>
void timed(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["of_budget"] = ms / static_cast<double>(state.iterations()) / budgetMs(state);
}

void BM_FirstDrawUncached(benchmark::State& state) {
  Busy busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  pv::Renderer renderer;
  renderer.setCaching(false);
  renderer.draw(busy.stage(), busy.target);  // font files and glyph layouts loaded
  timed(state, [&] { renderer.draw(busy.stage(), busy.target); });
}

void BM_FirstDrawNewRenderer(benchmark::State& state) {
  // A new renderer each time: glyph layouts and every kept picture made from nothing.
  Busy busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  {
    pv::Renderer warm;  // font files loaded once for the process
    warm.draw(busy.stage(), busy.target);
  }
  timed(state, [&] {
    pv::Renderer renderer;
    renderer.draw(busy.stage(), busy.target);
  });
}

void movingFrames(benchmark::State& state, bool glowing) {
  Busy busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  if (glowing) busy.mover->setFilter(pv::InnerGlow{pv::Color{1, 0.9, 0.3, 1}, 2, 5, 5});
  pv::Renderer renderer;
  for (int i = 0; i < 3; ++i) renderer.draw(busy.stage(), busy.target);
  long frame = 0;
  timed(state, [&] {
    ++frame;
    busy.mover->setPosition(120 + static_cast<double>(frame % 500) * 1.13, 420 - (frame % 7) * 0.4);
    renderer.draw(busy.stage(), busy.target);
  });
  state.counters["picture_MB"] =
      static_cast<double>(renderer.lastDrawStats().pictureBytes) / (1024.0 * 1024.0);
}

void BM_OneClipMoves(benchmark::State& state) {
  movingFrames(state, false);
}
void BM_OneGlowingClipMoves(benchmark::State& state) {
  movingFrames(state, true);
}

void BM_NothingChanged(benchmark::State& state) {
  // The window's loop: ask, and draw only when something changed.
  Busy busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  pv::Renderer renderer;
  for (int i = 0; i < 2; ++i) renderer.draw(busy.stage(), busy.target);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  long draws = 0;
  timed(state, [&] {
    if (renderer.changedSinceLastDraw(busy.stage(), w, h)) {
      renderer.draw(busy.stage(), busy.target);
      ++draws;
    }
  });
  state.counters["draws"] = static_cast<double>(draws);
}

void BM_NothingChangedForcedDraw(benchmark::State& state) {
  // A draw asked for anyway (a shot of an idle room): every part copied from its picture.
  Busy busy(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  pv::Renderer renderer;
  for (int i = 0; i < 2; ++i) renderer.draw(busy.stage(), busy.target);
  timed(state, [&] { renderer.draw(busy.stage(), busy.target); });
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Args({800, 480})->Args({1600, 960})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstDrawUncached)->Apply(sizes);
BENCHMARK(BM_FirstDrawNewRenderer)->Apply(sizes);
BENCHMARK(BM_OneClipMoves)->Apply(sizes);
BENCHMARK(BM_OneGlowingClipMoves)->Apply(sizes);
BENCHMARK(BM_NothingChanged)->Apply(sizes);
BENCHMARK(BM_NothingChangedForcedDraw)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
