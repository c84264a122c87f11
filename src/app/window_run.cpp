#include "app/window_run.h"

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "app/game_wiring.h"
#include "app/play_next_views.h"
#include "app/replay_setup.h"
#include "app/version.h"
#include "platform/core/engine.h"
#include "platform/headless/script_player.h"
#include "platform/window/input_recorder.h"
#include "platform/window/sdl_window.h"
#include "state/gamevar.h"

namespace pv {
namespace {

// Synthesising the sounds takes longer than several frames of the intro, so it runs
// beside the event thread, once the first picture is up; the device opens when it is done.
class SoundStartup {
 public:
  explicit SoundStartup(GameWiring& game) : game_(game) {}
  ~SoundStartup() {
    if (worker_.joinable()) worker_.join();
  }
  void begin(SdlWindow& window) {
    pending_ = true;
#ifdef __EMSCRIPTEN__
    // No threads in the browser build: the sounds are made at the next step, after the
    // first picture is on the screen (the page shows it only when this step ends).
    window.wake();
#else
    worker_ = std::thread([this, &window] {
      game_.synthesiseSounds();
      window.wake();
    });
#endif
  }
  void finish() {
    if (!pending_) return;
    pending_ = false;
#ifdef __EMSCRIPTEN__
    game_.synthesiseSounds();
#endif
    if (worker_.joinable()) worker_.join();
    game_.openSound(std::cerr);
#ifndef __EMSCRIPTEN__  // the browser's heap only grows
    malloc_trim(0);     // synthesis is done: give the pages it used back
#endif
  }

 private:
  GameWiring& game_;
  std::thread worker_;
  bool pending_ = false;  // made (or being made), the device not opened yet
};

// What the window's loop uses besides the engine and the game. On the heap: in the
// browser, the window's run hands the loop to the page and unwinds the frames that called
// it (the engine and the game are on the heap too, see app.cpp), while the page's steps
// go on using these.
struct WindowParts {
  WindowParts(Engine& engine, GameWiring& game, const SdlWindow::Config& config)
      : window(engine, game.renderer(), config), sound(game), nextViews(engine) {
    window.setNextViews(&nextViews);
  }
  SdlWindow window;
  SoundStartup sound;
  PlayNextViews nextViews;
  std::unique_ptr<ScriptPlayer> script;
  std::string scriptFailure;
  SdlWindow::Hooks hooks;
  std::ofstream recordFile;
  std::unique_ptr<InputRecorder> recorder;  // with --record
  std::ofstream frameTimes;                 // with --frame-times
};

}  // namespace

int runWindow(const Options& options, Engine& engine, GameWiring& game, const RunVersion& version) {
  // Samples and pictures are big and come and go; from the system's own pages, each goes
  // back when it is freed instead of staying in the heap (the peak memory of a run).
#ifndef __EMSCRIPTEN__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SdlWindow::Config config;
  config.fullscreen = options.fullscreen;
  std::unique_ptr<WindowParts> parts;
  try {
    std::unique_ptr<ScriptPlayer> script;
    if (!options.script.empty()) {
      std::ifstream in(options.script);
      if (!in) throw std::runtime_error(options.script + ": cannot read the script");
      script = std::make_unique<ScriptPlayer>(engine, in, options.script);
      script->setPersist([&game] { game.flush(); });
    }
    if (script && script->recorded()) setUpReplay(*script->recorded(), version);
    std::ofstream recordFile;
    if (!options.record.empty()) {
      recordFile.open(options.record, std::ios::binary | std::ios::trunc);
      if (!recordFile) throw std::runtime_error(options.record + ": cannot write the recording");
    }
    std::ofstream frameTimes;
    if (!options.frameTimes.empty()) {
      frameTimes.open(options.frameTimes, std::ios::binary | std::ios::trunc);
      if (!frameTimes)
        throw std::runtime_error(options.frameTimes + ": cannot write the frame times");
    }
    parts = std::make_unique<WindowParts>(engine, game, config);
    parts->script = std::move(script);
    WindowParts* p = parts.get();
    if (frameTimes.is_open()) {
      p->frameTimes = std::move(frameTimes);
      p->window.setFrameLog(&p->frameTimes);
    }
    if (!options.record.empty()) {
      p->recordFile = std::move(recordFile);
      // The seed goes with the recording, so the replay draws the same variant.
      const unsigned long seed = options.seed.value_or(std::random_device()() % 2147483647 + 1);
      Gamevar::instance().seedRandom(static_cast<uint32_t>(seed));
      p->recorder = std::make_unique<InputRecorder>(p->recordFile, RunVersion::version(),
                                                    version.content(), seed);
      p->window.setRecorder(p->recorder.get());
      // The game starts at time 0, as a headless run's does.
      engine.holdClock(0);
      game.start();
      engine.runDueUntil(0);
      engine.releaseClock();
    } else {
      game.start();
    }
    p->hooks.persist = [&game] { game.flush(); };
    p->hooks.afterFirstPicture = [p] {
      p->sound.begin(p->window);
      // A script plays from the first picture on, as a player would start.
      if (p->script) p->script->start([p](const std::string& e) { p->scriptFailure = e; });
    };
    p->hooks.woken = [p] { p->sound.finish(); };
#ifdef __EMSCRIPTEN__
    parts.release();  // the page's for as long as it lives
#endif
    p->window.run(p->hooks);
  } catch (const std::runtime_error& e) {
    std::cerr << "plumvale: " << e.what() << "\n";
    return 1;
  }
  const std::string failure = parts->scriptFailure;
  parts.reset();  // the window closes before the state is printed, as before
  if (!failure.empty()) {
    std::cerr << "plumvale: " << failure << "\n";
    return 1;
  }
  if (options.dumpState) std::cout << game.dumpState().dump() << std::endl;
  return 0;
}

}  // namespace pv
