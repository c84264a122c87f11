#include "app/app.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/game_wiring.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/window_run.h"
#include "platform/core/engine.h"
#include "platform/window/sdl_window.h"

namespace pv {
namespace {

// What a run keeps from start to end. On the heap: in the browser the window's run hands
// its loop to the page and unwinds every frame down to main's, whose stack the page's
// steps then use again, while they go on using these.
struct RunState {
  Options options;
  std::ofstream traceFile;
  VirtualClock virtualClock;
  RealClock realClock;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWiring> game;
};

}  // namespace

int runApp(int argc, const char* const* argv) {
  auto state = std::make_unique<RunState>();
  Options& options = state->options;
  try {
    options = parseOptions(argc, argv);
  } catch (const UsageError& e) {
    std::cerr << "plumvale: " << e.what() << "\n\n" << usageText();
    return 2;
  }
  if (options.help) {
    std::cout << usageText();
    return 0;
  }

  if (!options.headless) SdlWindow::prepareEnvironment();  // no thread runs yet

  std::ofstream& traceFile = state->traceFile;
  std::ostream* traceSink = nullptr;
  if (options.trace == "-") {
    traceSink = &std::cout;
  } else if (!options.trace.empty()) {
    traceFile.open(options.trace, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "plumvale: " << options.trace << ": cannot write the trace\n";
      return 2;
    }
    traceSink = &traceFile;
  }

  // The window runs on the real clock; a headless run on a virtual one.
  state->engine = options.headless ? std::make_unique<Engine>(state->virtualClock,
                                                              &state->virtualClock, traceSink)
                                   : std::make_unique<Engine>(state->realClock, nullptr, traceSink);
  Engine& engine = *state->engine;
  std::unique_ptr<GameWiring>& game = state->game;
  try {
    game = std::make_unique<GameWiring>(options, engine, std::cerr);
  } catch (const std::exception& e) {
    // Bad content, settings or sound recipes: one line that says what and where.
    std::cerr << "plumvale: " << e.what() << "\n";
    return 1;
  }
#ifdef __EMSCRIPTEN__
  if (!options.headless) static_cast<void>(state.release());  // the page's while it lives
#endif
  int code =
      options.headless ? runHeadless(options, engine, *game) : runWindow(options, engine, *game);
  game.reset();  // its last words (the store's flush) may still go to the trace
  if (engine.trace().failed()) {
    std::cerr << "plumvale: " << (options.trace == "-" ? "standard output" : options.trace)
              << ": cannot write the trace: " << engine.trace().failure() << "\n";
    code = code == 0 ? 1 : code;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "plumvale: cannot write to standard output\n";
    code = code == 0 ? 1 : code;
  }
  return code;
}

}  // namespace pv
