// Drawing the real game at 800 x 480, 1200 x 720 and 1920 x 1080, paced at 30 frames a
// second as the window draws (each frame sleeps until the next beat, so the caches of
// the processor are as cold as they are in the game). Scenarios, over the busiest room
// (the play screen's labelled frame with the most shapes, found when the benchmark runs):
//   StillRoom  the room with nothing changing: the window only asks, and draws nothing;
//   StillRoomRedrawn  the whole room drawn again all the same (a window uncovered);
//   FlyIn      items flying from the room to the inventory, one after another;
//   Door       a clip of the room stepping through its frames (a door opening);
//   Intro      the intro, every frame of it;
// and FirstPicture, the game's first frame drawn by a new renderer.
// Each frame's draw is timed on its own: `median_ms` and `p99_ms` over the frames,
// `of_budget` the median over the budget (2 ms at 800 x 480, 4 ms at 1920 x 1080, 1/8 and
// 1/4 of a 60 fps frame; 3 ms between), `picture_MB` the most the kept pictures held.
//
//   render_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/object_path.h"
#include "platform/render/renderer.h"
#include "real_rooms.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kBeat = std::chrono::microseconds(1000000 / pv::Engine::kFramesPerSecond);

double budgetMs(int width) {
  return width >= 1920 ? 4.0 : width >= 1200 ? 3.0 : 2.0;
}

// One scenario: what changes before each frame is drawn.
struct Scenario {
  std::function<void()> step;
};

// Draws paced frames of the scenario as the window does, timing each draw: a frame where
// nothing changed is not drawn, and the buffer keeps the last picture, so only what
// changed is drawn again. `wholeFrames` draws every frame whole instead.
void runPaced(benchmark::State& state, pv::Engine& engine, const Scenario& scenario,
              bool wholeFrames) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* pixels = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  pv::Renderer renderer;
  renderer.draw(engine.stage(), target);  // the picture before the scenario starts
  std::vector<double> ms;
  size_t peakBytes = renderer.lastDrawStats().pictureBytes;
  auto beat = Clock::now();
  for (auto _ : state) {
    scenario.step();
    double took = 0;
    if (wholeFrames || renderer.changedSinceLastDraw(engine.stage(), width, height)) {
      const auto start = Clock::now();
      if (wholeFrames)
        renderer.draw(engine.stage(), target);
      else
        renderer.drawChanges(engine.stage(), pixels, width, height, stride);
      took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      peakBytes = std::max(peakBytes, renderer.lastDrawStats().pictureBytes);
    }
    ms.push_back(took);
    state.SetIterationTime(took / 1000);
    beat += kBeat;
    std::this_thread::sleep_until(beat);
  }
  cairo_surface_destroy(target);
  std::sort(ms.begin(), ms.end());
  const double median = ms[ms.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["of_budget"] = median / budgetMs(width);
  state.counters["picture_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
}

// The rooms with the busiest one showing.
struct BusiestRoom {
  pv::bench::RealRooms rooms;
  BusiestRoom() { rooms.show(rooms.busiest()); }
};

// Items flying from the middle of the room into the inventory's first slot, one after
// another, each a new item (Item1, Item2, ... as the library has them). It stands in for
// the play screen's own fly-in: point it there once that exists.
Scenario flyIn(pv::bench::RealRooms& rooms) {
  pv::Engine& engine = rooms.engine();
  pv::Point slot{740, 80};
  if (auto box = pv::findPath(engine.stage(), "inventary.box1"))
    slot = box->localToGlobal({40, 40});
  auto item = std::make_shared<std::shared_ptr<pv::Clip>>();
  auto next = std::make_shared<int>(0);
  auto launch = [&engine, &rooms, item, next, slot] {
    if (*item) (*item)->removeFromParent();
    std::string name = "Item" + std::to_string(++*next);
    if (!engine.library().has(name)) name = "Item" + std::to_string(*next = 1);
    *item = engine.create(name);
    (*item)->setPosition(400, 240);
    (*item)->setScale(1.2);
    rooms.play().addChild(*item);
    engine.tweens().to(*item, 600, pv::TweenTarget().toX(slot.x).toY(slot.y).toScale(0.7),
                       pv::Ease::BackOut);
  };
  launch();
  return Scenario{[&engine, launch] {
    if (!engine.tweens().busy()) launch();
    engine.runFrames(1);
  }};
}

// The clip of the room with the most frames, stepped through them. A room without one
// gets a stand-in from the library until the rooms' doors arrive.
constexpr const char* kDoorStandIn = "Variant";

std::shared_ptr<pv::Clip> doorOf(pv::DisplayObject& o) {
  std::shared_ptr<pv::Clip> best;
  for (const auto& c : o.children()) {
    if (auto clip = std::dynamic_pointer_cast<pv::Clip>(c); clip && clip->totalFrames() > 1)
      if (!best || clip->totalFrames() > best->totalFrames()) best = clip;
    if (auto inner = doorOf(*c); inner && (!best || inner->totalFrames() > best->totalFrames()))
      best = inner;
  }
  return best;
}

Scenario door(pv::bench::RealRooms& rooms) {
  std::shared_ptr<pv::Clip> door = doorOf(rooms.play());
  if (!door) {
    door = rooms.engine().create(kDoorStandIn);
    door->setPosition(330, 120);
    rooms.play().addChild(door);
  }
  door->stop();
  return Scenario{[door] { door->gotoAndStop(door->currentFrame() % door->totalFrames() + 1); }};
}

void BM_StillRoom(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.rooms.engine(), Scenario{[] {}}, false);
  state.SetLabel(room.rooms.busiest().label);
}

void BM_StillRoomRedrawn(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.rooms.engine(), Scenario{[] {}}, true);
  state.SetLabel(room.rooms.busiest().label);
}

void BM_FlyIn(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.rooms.engine(), flyIn(room.rooms), false);
  state.SetLabel(room.rooms.busiest().label);
}

void BM_Door(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.rooms.engine(), door(room.rooms), false);
  state.SetLabel(room.rooms.busiest().label);
}

void BM_Intro(benchmark::State& state) {
  pv::Engine engine;
  engine.library().loadFolder(PLUMVALE_CONTENT_DIR "/library");
  auto intro = engine.create("IntroMovie");
  engine.stage().addChild(intro);
  runPaced(state, engine, Scenario{[&engine] { engine.runFrames(1); }}, false);
}

void BM_FirstPicture(benchmark::State& state) {
  // The game's first frame (the intro's first) as a renderer that has made nothing yet
  // draws it (font files are loaded once per process, before the first run).
  pv::Engine engine;
  engine.library().loadFolder(PLUMVALE_CONTENT_DIR "/library");
  engine.stage().addChild(engine.create("AdMobExample"));
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  {
    pv::Renderer warm;
    warm.draw(engine.stage(), target);
  }
  std::vector<double> ms;
  for (auto _ : state) {
    pv::Renderer renderer;
    const auto start = Clock::now();
    renderer.draw(engine.stage(), target);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.SetIterationTime(ms.back() / 1000);
  }
  cairo_surface_destroy(target);
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Args({800, 480})->Args({1200, 720})->Args({1920, 1080});
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Paced runs last as many frames as the scenario asks (Iterations), in real time.
BENCHMARK(BM_StillRoom)->Apply(sizes)->Iterations(60);
BENCHMARK(BM_StillRoomRedrawn)->Apply(sizes)->Iterations(60);
BENCHMARK(BM_FlyIn)->Apply(sizes)->Iterations(90);
BENCHMARK(BM_Door)->Apply(sizes)->Iterations(60);
BENCHMARK(BM_Intro)->Apply(sizes)->Iterations(210);  // the intro's frames
BENCHMARK(BM_FirstPicture)->Apply(sizes)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
