// Drawing the real game (real_game.h: its content, behaviours and save) at 800 x 480,
// 1200 x 720 and 1920 x 1080, paced at 30 frames a second as the window draws (each frame
// sleeps until the next beat, so the caches of the processor are as cold as they are in
// the game). The drawing only: no window, so no present (bench/window_walk.sh has the
// window's frames with their present). Scenarios, over the busiest room (the play screen's
// labelled frame with the most shapes, found when the benchmark runs):
//   StillRoom  the room with nothing changing, the game's frames and timers running: the
//              window only asks, and draws nothing;
//   StillRoomRedrawn  the whole room drawn again all the same (a window uncovered);
//   FlyIn      a pick-up of that room taken with 47 items held: its copy flies in while
//              the 48th box comes in and the column scrolls;
//   Door       the door doors2 of "pg1" opened by dropping its key;
//   Intro      the game from its start, every frame of its intro;
// and FirstPicture, the game's first frame drawn by its renderer in a process of its own
// (as the player's is, fonts and all read then); RoomFirstDraw, the busiest room drawn
// as it is walked into, by its arrow from the room before it, every picture of it made;
// Floor, the bare composites a frame is built of, each over the whole output (what
// drawing a frame again costs at the least, whatever the renderer does): an opaque
// picture copied, a translucent one laid over, one laid over at half opacity, one grown
// by a sixth with a bilinear filter (a zoom), and the same grown with the nearest pixel;
// WholeGame, the walkthrough of the scenario test from the intro to the escape, every
// frame drawn back to back by one renderer: `picture_MB` and `emoji_MB` the most its
// kept pictures and its emoji images held, `process_MB` the benchmark's own peak memory.
// Each frame's draw is timed on its own: `median_ms` and `p99_ms` over the frames, and
// `cpu_median_ms` and `cpu_p99_ms` the same in processor time of the drawing thread and
// of the helpers that take bands of the biggest copies (bands.h) (on
// a machine shared with other work, the wall-clock figures include time spent waiting
// for a core);
// `of_budget` the median over the budget (2 ms at 800 x 480, 4 ms at 1920 x 1080, 1/8 and
// 1/4 of a 60 fps frame; 3 ms between), `picture_MB` the most the kept pictures held.
//
//   render_bench [--benchmark_filter=...]

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/object_path.h"
#include "platform/render/bands.h"
#include "platform/render/renderer.h"
#include "play/play_screen.h"
#include "real_game.h"
#include "rooms/pickup.h"
#include "state/gamevar.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kBeat = std::chrono::microseconds(1000000 / pv::Engine::kFramesPerSecond);

double budgetMs(int width) {
  return width >= 1920 ? 4.0 : width >= 1200 ? 3.0 : 2.0;
}

// Processor time of the calling thread and of the renderer's helper threads.
double drawingCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6 +
         pv::Bands::shared().helperCpuMs();
}

// The value below which `pct` percent of the samples lie.
double percentile(std::vector<double> v, int pct) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<size_t>(pct) / 100)];
}

// One scenario: what changes before each frame is drawn. A scenario of episodes (a
// pick-up flying in, a door opening) brings the game to each episode's start in `begin`,
// untimed, and each episode is drawn by a new renderer that has drawn its start once:
// the room is warm, the art the episode brings is drawn for the first time, as in the
// game, where each item flies in once and each door opens once.
enum class Step {
  Frame,  // a content frame: the window runs it ahead and makes its pictures in the wait
  Input,  // the player's tap or release: the window draws it at once
  Over,   // the episode is over (nothing to draw)
};
struct Scenario {
  std::function<void()> begin;  // null: one endless episode on one renderer
  std::function<Step()> step;   // moves the scene on by one frame or one input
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
  std::unique_ptr<pv::Renderer> renderer;
  size_t peakBytes = 0;
  auto beat = Clock::now();
  // A new renderer draws the episode's start (untimed).
  auto begin = [&] {
    if (scenario.begin) scenario.begin();
    renderer = std::make_unique<pv::Renderer>();
    renderer->draw(engine.stage(), target);
    peakBytes = std::max(peakBytes, renderer->lastDrawStats().pictureBytes);
    beat = Clock::now();
  };
  begin();
  std::vector<double> ms, cpuMs, prepareMs;
  for (auto _ : state) {
    // As the window does while something moves, a content frame's logic runs in the wait
    // before its beat (after any timer due first) and the pictures it needs are made
    // there; input is drawn as it comes. The frame is what is drawn at the beat.
    bool ahead = !engine.framesIdle();
    Step step = scenario.step();
    if (step == Step::Over) {
      begin();
      ahead = !engine.framesIdle();
      step = scenario.step();
    }
    const auto prepareStart = Clock::now();
    if (step == Step::Frame && ahead &&
        renderer->changedSinceLastDraw(engine.stage(), width, height))
      renderer->prepare(engine.stage(), width, height);
    prepareMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - prepareStart).count());
    beat += kBeat;
    std::this_thread::sleep_until(beat);
    double took = 0, cpu = 0;
    if (wholeFrames || renderer->changedSinceLastDraw(engine.stage(), width, height)) {
      const double cpuStart = drawingCpuMs();
      const auto start = Clock::now();
      if (wholeFrames)
        renderer->draw(engine.stage(), target);
      else
        renderer->drawChanges(engine.stage(), pixels, width, height, stride);
      took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      cpu = drawingCpuMs() - cpuStart;
      peakBytes = std::max(peakBytes, renderer->lastDrawStats().pictureBytes);
    }
    ms.push_back(took);
    cpuMs.push_back(cpu);
    state.SetIterationTime(took / 1000);
  }
  cairo_surface_destroy(target);
  const double median = percentile(ms, 50);
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = percentile(ms, 99);
  state.counters["cpu_median_ms"] = percentile(cpuMs, 50);
  state.counters["cpu_p99_ms"] = percentile(cpuMs, 99);
  state.counters["of_budget"] = median / budgetMs(width);
  // The pictures made ahead, in the wait before each frame (not part of the frame).
  state.counters["prepare_median_ms"] = percentile(prepareMs, 50);
  state.counters["prepare_p99_ms"] = percentile(prepareMs, 99);
  state.counters["picture_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
}

Scenario everyFrame(std::function<void()> step) {
  return Scenario{nullptr, [step] {
                    step();
                    return Step::Frame;
                  }};
}

// The real game, nothing held, in its busiest room.
struct BusiestRoom {
  pv::bench::RealGame game;
  std::string room = game.busiestRoom();
  BusiestRoom() { game.enterAnew(room); }
  Scenario frames() {
    return everyFrame([this] { game.engine().runFrames(1); });
  }
};

bool flying(pv::PlayScreen& play) {
  for (const auto& c : play.children())
    if (c->className() == "tweenMc") return true;
  return false;
}

// A pick-up taken in the busiest room with 47 items already held: the 48th box comes
// into use, the column scrolls, and `clickFunction`'s copy flies from the tap to the
// middle of the stage and spins into its slot. Each episode takes the next pick-up of
// the room; between episodes the item is used up again and the room entered anew, so its
// pick-up lies there again.
class FullInventoryFlyIn {
 public:
  FullInventoryFlyIn() {
    pv::PlayScreen& play = game.play();
    room_ = game.busiestRoom();
    play.gotoAndStop(room_);
    here_ = game.pickupsShown();
    if (here_.empty()) throw std::runtime_error("no pick-up lies in " + room_);
    int held = 0;
    for (const pv::PickupRow& row : pv::pickupRows()) {
      if (held == pv::Inventory::kBoxes - 1) break;
      if (std::any_of(here_.begin(), here_.end(),
                      [&](const pv::PickupRow& r) { return r.item == row.item; }))
        continue;
      play.giveItem(row.item);
      game.engine().advanceBy(1000);  // it lands before the next is taken
      ++held;
    }
  }

  pv::bench::RealGame game;

  void begin() {
    pv::PlayScreen& play = game.play();
    if (taken_) game.putBack(taken_->item);
    taken_ = &here_[episode_++ % here_.size()];
    // The room entered anew lays its pick-ups out again.
    game.enterAnew(room_);
    tapPending_ = true;
    if (play.inventory().boxArray().size() != pv::Inventory::kBoxes - 1)
      throw std::runtime_error("the fly-in does not start with 47 boxes in use");
  }
  Step step() {
    if (tapPending_) {
      tapPending_ = false;
      game.run(std::string("tap @") + taken_->className + ".obj\n");
      if (!flying(game.play())) throw std::runtime_error("the pick-up did not fly in");
      return Step::Input;
    }
    game.engine().runFrames(1);
    return flying(game.play()) || game.engine().tweens().busy() ? Step::Frame : Step::Over;
  }

 private:
  std::string room_;
  std::vector<pv::PickupRow> here_;
  const pv::PickupRow* taken_ = nullptr;
  size_t episode_ = 0;
  bool tapPending_ = false;
};

// The door `doors2` of "pg1" opened by its drop, as the game does: item 53 is taken,
// its icon dragged from the inventory over the door and let go, and the door plays from
// frame 2 to its last. Each episode closes the door again and takes the item anew.
class DoorByDrop {
 public:
  static constexpr int kKey = 53;
  static constexpr const char* kDoor = "doors2";

  pv::bench::RealGame game;

  void begin() {
    pv::PlayScreen& play = game.play();
    play.gotoAndStop("pg1");
    pv::Gamevar::instance().save("h", kKey, false);
    door_ = play.child(kDoor);
    if (!door_) throw std::runtime_error(std::string("no ") + kDoor + " on pg1");
    door_->gotoAndStop(1);
    play.giveItem(kKey);
    game.engine().advanceBy(1500);
    // The icon taken up and held over the door; the release (the first frame) drops it.
    const pv::Rect d = door_->bounds();
    over_ = {d.x + d.width / 2, d.y + d.height / 2};
    game.run("press " + pv::bench::at(game.pointOf("i" + std::to_string(kKey))) + "\nmove " +
             pv::bench::at(over_) + "\n");
    releasePending_ = true;
  }
  Step step() {
    if (releasePending_) {
      releasePending_ = false;
      game.run("release " + pv::bench::at(over_) + "\n");
      if (door_->currentFrame() != 2) throw std::runtime_error("the drop did not open the door");
      return Step::Input;
    }
    if (door_->currentFrame() == door_->totalFrames()) return Step::Over;
    game.engine().runFrames(1);
    return Step::Frame;
  }

 private:
  std::shared_ptr<pv::Clip> door_;
  pv::Point over_;
  bool releasePending_ = false;
};

template <class Episodes>
Scenario episodes(Episodes& e) {
  return Scenario{[&e] { e.begin(); }, [&e] { return e.step(); }};
}

void BM_StillRoom(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.game.engine(), room.frames(), false);
  state.SetLabel(room.room);
}

void BM_StillRoomRedrawn(benchmark::State& state) {
  BusiestRoom room;
  runPaced(state, room.game.engine(), room.frames(), true);
  state.SetLabel(room.room);
}

void BM_FlyIn(benchmark::State& state) {
  FullInventoryFlyIn flyIn;
  runPaced(state, flyIn.game.engine(), episodes(flyIn), false);
  state.SetLabel(flyIn.game.play().currentLabel());
}

void BM_Door(benchmark::State& state) {
  DoorByDrop door;
  runPaced(state, door.game.engine(), episodes(door), false);
  state.SetLabel(DoorByDrop::kDoor);
}

void BM_Intro(benchmark::State& state) {
  pv::bench::RealGame game(false);
  pv::Engine& engine = game.engine();
  runPaced(state, engine, everyFrame([&engine] { engine.runFrames(1); }), false);
}

enum class Composite { Copy, Over, Faded, Grown, GrownNearest };

void BM_Floor(benchmark::State& state) {
  const auto op = static_cast<Composite>(state.range(0));
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* fill = cairo_create(picture);
  cairo_set_source_rgba(fill, 0.6, 0.4, 0.3, op == Composite::Copy ? 1.0 : 0.8);
  cairo_paint(fill);
  cairo_destroy(fill);
  fill = cairo_create(target);  // its pages touched before the first timed composite
  cairo_paint(fill);
  cairo_destroy(fill);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(target);
    const auto start = Clock::now();
    if (op == Composite::Grown || op == Composite::GrownNearest) cairo_scale(cr, 7.0 / 6, 7.0 / 6);
    cairo_set_source_surface(cr, picture, 0, 0);
    if (op == Composite::Grown)
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    if (op == Composite::GrownNearest)
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (op == Composite::Copy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (op == Composite::Faded)
      cairo_paint_with_alpha(cr, 0.5);
    else
      cairo_paint(cr);
    cairo_surface_flush(target);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    cairo_destroy(cr);
  }
  cairo_surface_destroy(picture);
  cairo_surface_destroy(target);
}

void floors(benchmark::internal::Benchmark* b) {
  for (int op = 0; op <= static_cast<int>(Composite::GrownNearest); ++op)
    b->Args({op, 800, 480})->Args({op, 1920, 1080});
  b->ArgNames({"op", "w", "h"})->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The program run as `render_bench --first-picture W H` draws the game's first picture
// in a process of its own and prints how long it took, in ms.
constexpr const char* kFirstPictureFlag = "--first-picture";

// As the window's first picture: the game as it starts, drawn whole by the game's own
// renderer into pixels never touched before, in a process that has drawn nothing.
int drawFirstPicture(int width, int height) {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);  // as the window has it
  pv::bench::RealGame game(false);
  const int stride = width * 4;
  std::unique_ptr<unsigned char[]> pixels(new unsigned char[static_cast<size_t>(stride) * height]);
  const auto start = Clock::now();
  game.renderer().draw(game.engine().stage(), pixels.get(), width, height, stride);
  std::printf("%.4f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  return 0;
}

std::string thisProgram() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) throw std::runtime_error("/proc/self/exe: cannot be read");
  return std::string(path, static_cast<size_t>(n));
}

void BM_FirstPicture(benchmark::State& state) {
  // Each sample a new process: fonts, emoji and pictures are made there for the first time.
  const std::string command = "'" + thisProgram() + "' " + kFirstPictureFlag + " " +
                              std::to_string(state.range(0)) + " " + std::to_string(state.range(1));
  std::vector<double> ms;
  for (auto _ : state) {
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error("cannot start " + command);
    double took = -1;
    const int read = std::fscanf(child, "%lf", &took);
    if (pclose(child) != 0 || read != 1 || took < 0)
      throw std::runtime_error(command + ": no time printed");
    ms.push_back(took);
    state.SetIterationTime(took / 1000);
  }
  state.counters["median_ms"] = percentile(ms, 50);
}

// Script lines of the walkthrough with every wait and run of frames cut into single
// frames, so that each frame of the game can be drawn.
std::vector<std::string> framedWalkthrough() {
  std::ifstream in(PLUMVALE_WALKTHROUGH);
  if (!in) throw std::runtime_error(PLUMVALE_WALKTHROUGH ": cannot be read");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string verb;
    double amount = 0;
    if (!(words >> verb) || verb[0] == '#') continue;
    if (verb == "wait" || verb == "frames") {
      words >> amount;
      const double frames =
          verb == "frames" ? amount : std::ceil(amount * pv::Engine::kFramesPerSecond / 1000);
      for (int i = 0; i < frames; ++i) lines.push_back("frames 1");
    } else {
      lines.push_back(line);
    }
  }
  return lines;
}

// The walkthrough played up to its first tap on the arrow into `room`; returns the room
// that tap walks from. Throws when the walkthrough never walks in.
std::string walkUpTo(pv::bench::RealGame& game, const std::string& room) {
  for (const std::string& line : framedWalkthrough()) {
    if (line == "tap " + room) return game.play().currentLabel();
    game.run(line + "\n");
  }
  throw std::runtime_error(std::string(PLUMVALE_WALKTHROUGH) + " never taps " + room);
}

void BM_RoomFirstDraw(benchmark::State& state) {
  // The game as the walkthrough has it when it first walks into the room. Each sample a
  // new renderer that has drawn only the room walked from (what the screen showed), then
  // the tap on the arrow and the picture drawn at once, as the window draws input.
  const std::string busiest = BusiestRoom().room;
  pv::bench::RealGame game(false);
  const std::string before = walkUpTo(game, busiest);
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* pixels = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  const pv::DisplayObject& stage = game.engine().stage();
  std::vector<double> ms;
  for (auto _ : state) {
    game.enterAnew(before);
    pv::Renderer renderer;
    renderer.draw(stage, target);
    game.run("tap " + busiest + "\n");
    if (game.play().currentLabel() != busiest)
      throw std::runtime_error("the tap from " + before + " did not walk into " + busiest);
    const auto start = Clock::now();
    renderer.drawChanges(stage, pixels, width, height, stride);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    state.SetIterationTime(ms.back() / 1000);
  }
  cairo_surface_destroy(target);
  state.counters["median_ms"] = percentile(ms, 50);
  state.SetLabel(before + " to " + busiest);
}

void BM_WholeGame(benchmark::State& state) {
  // Big blocks from the system's own pages, as the window has them.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  const std::vector<std::string> lines = framedWalkthrough();
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  unsigned char* pixels = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  std::vector<double> ms;
  size_t pictures = 0, emoji = 0;
  for (auto _ : state) {
    pv::bench::RealGame game(false);
    pv::Renderer renderer;
    for (const std::string& line : lines) {
      game.run(line + "\n");
      const pv::DisplayObject& stage = game.engine().stage();
      if (!renderer.changedSinceLastDraw(stage, width, height)) continue;
      const auto start = Clock::now();
      renderer.drawChanges(stage, pixels, width, height, stride);
      ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      pictures = std::max(pictures, renderer.lastDrawStats().pictureBytes);
      emoji = std::max(emoji, renderer.lastDrawStats().emojiBytes);
    }
    if (game.engine().stage().children().empty()) throw std::runtime_error("nothing on stage");
  }
  cairo_surface_destroy(target);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["frames_drawn"] = static_cast<double>(ms.size());
  state.counters["median_ms"] = percentile(ms, 50);
  state.counters["p99_ms"] = percentile(ms, 99);
  state.counters["picture_MB"] = static_cast<double>(pictures) / (1024.0 * 1024.0);
  state.counters["emoji_MB"] = static_cast<double>(emoji) / (1024.0 * 1024.0);
  state.counters["process_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void sizes(benchmark::internal::Benchmark* b) {
  b->Args({800, 480})->Args({1200, 720})->Args({1920, 1080});
  b->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Paced runs last as many frames as the scenario asks (Iterations), in real time.
BENCHMARK(BM_StillRoom)->Apply(sizes)->Iterations(60);
BENCHMARK(BM_StillRoomRedrawn)->Apply(sizes)->Iterations(60);
BENCHMARK(BM_FlyIn)->Apply(sizes)->Args({1600, 960})->Iterations(108);  // four fly-ins
BENCHMARK(BM_Door)->Apply(sizes)->Iterations(60);                       // four openings
BENCHMARK(BM_Intro)->Apply(sizes)->Iterations(210);                     // the intro's frames
BENCHMARK(BM_Floor)->Apply(floors)->Iterations(100);  // op: Copy, Over, Faded, Grown, Nearest
BENCHMARK(BM_FirstPicture)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_RoomFirstDraw)->Apply(sizes)->Iterations(10);
BENCHMARK(BM_WholeGame)->Args({1920, 1080})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kFirstPictureFlag)
    return drawFirstPicture(std::stoi(argv[2]), std::stoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
