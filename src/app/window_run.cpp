#include "app/window_run.h"

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "app/game_wiring.h"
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
    // No threads in the browser build: the sounds are made between two frames.
    game_.synthesiseSounds();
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

}  // namespace

int runWindow(const Options& options, Engine& engine, GameWiring& game, const RunVersion& version) {
  // Samples and pictures are big and come and go; from the system's own pages, each goes
  // back when it is freed instead of staying in the heap (the peak memory of a run).
#ifndef __EMSCRIPTEN__
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  SdlWindow::Config config;
  config.fullscreen = options.fullscreen;
  std::unique_ptr<ScriptPlayer> script;
  std::string scriptFailure;
  try {
    if (!options.script.empty()) {
      std::ifstream in(options.script);
      if (!in) throw std::runtime_error(options.script + ": cannot read the script");
      script = std::make_unique<ScriptPlayer>(engine, in, options.script);
      script->setPersist([&game] { game.flush(); });
    }
    std::ofstream recordFile;
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
      recordFile.open(options.record, std::ios::binary | std::ios::trunc);
      if (!recordFile) throw std::runtime_error(options.record + ": cannot write the recording");
      // The seed goes with the recording, so the replay draws the same variant.
      const unsigned long seed = options.seed.value_or(std::random_device()() % 2147483647 + 1);
      Gamevar::instance().seedRandom(static_cast<uint32_t>(seed));
      recorder = std::make_unique<InputRecorder>(recordFile, RunVersion::version(),
                                                 version.content(), seed);
    }
    if (script && script->recorded()) setUpReplay(*script->recorded(), version);
    SdlWindow window(engine, game.renderer(), config);
    SoundStartup sound(game);
    if (recorder) {
      // The game starts at time 0, as a headless run's does.
      window.setRecorder(recorder.get());
      engine.holdClock(0);
      game.start();
      engine.runDueUntil(0);
      engine.releaseClock();
    } else {
      game.start();
    }
    SdlWindow::Hooks hooks;
    hooks.persist = [&game] { game.flush(); };
    hooks.afterFirstPicture = [&sound, &window, &script, &scriptFailure] {
      sound.begin(window);
      // A script plays from the first picture on, as a player would start.
      if (script) script->start([&scriptFailure](const std::string& e) { scriptFailure = e; });
    };
    hooks.woken = [&sound] { sound.finish(); };
    window.run(hooks);
  } catch (const std::runtime_error& e) {
    std::cerr << "plumvale: " << e.what() << "\n";
    return 1;
  }
  if (!scriptFailure.empty()) {
    std::cerr << "plumvale: " << scriptFailure << "\n";
    return 1;
  }
  if (options.dumpState) std::cout << game.dumpState().dump() << std::endl;
  return 0;
}

}  // namespace pv
