#include "app/app.h"

#include <fstream>
#include <iostream>
#include <memory>

#include "app/content_folder.h"
#include "app/game_wiring.h"
#include "app/headless_run.h"
#include "app/options.h"
#include "app/version.h"
#include "app/window_run.h"
#include "platform/core/engine.h"
#include "platform/services/program_folder.h"
#include "platform/store/save_folder_claim.h"
#include "platform/window/sdl_window.h"

namespace pv {
namespace {

// Exit code 1 without a fault to report.
constexpr int kRefused = -1;

// What a run keeps from start to end. On the heap: in the browser the window's run hands
// its loop to the page and unwinds every frame down to main's, whose stack the page's
// steps then use again, while they go on using these.
struct RunState {
  explicit RunState(Options o) : options(std::move(o)), version(options.contentDir) {}
  Options options;
  RunVersion version;
  std::ofstream traceFile;
  VirtualClock virtualClock;
  RealClock realClock;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWiring> game;
};

int play(RunState& state);

}  // namespace

int runApp(int argc, const char* const* argv) {
  Options options;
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
#ifdef __EMSCRIPTEN__
  // The page names its preloaded folder; the runner under node reads the source tree's.
  if (options.contentDir.empty()) options.contentDir = PLUMVALE_CONTENT_DIR;
#endif
  if (options.contentDir.empty()) {
    try {
      options.contentDir = findContentFolder({programFolder(), PLUMVALE_CONTENT_FROM_PROGRAM,
                                              PLUMVALE_BUILD_PROGRAM_DIR, PLUMVALE_CONTENT_DIR});
    } catch (const ContentNotFound& e) {
      std::cerr << "plumvale: " << e.what() << "\n";
      return 1;
    }
  }
  auto owned = std::make_unique<RunState>(std::move(options));
  RunState& state = *owned;
  if (state.options.version) {
    std::cout << "plumvale " << state.version.line() << "\n";
    return 0;
  }
#ifdef __EMSCRIPTEN__
  if (!state.options.headless) static_cast<void>(owned.release());  // the page's while it lives
#endif
  const RunVersion& version = state.version;
  // A failed run's report says which build and content it came from.
  const int code = play(state);
  if (code == kRefused) return 1;
  if (code != 0) std::cerr << "plumvale: " << version.line() << "\n";
  return code;
}

namespace {

int play(RunState& state) {
  const Options& options = state.options;
  const RunVersion& version = state.version;
  if (!options.headless) SdlWindow::prepareEnvironment();  // no thread runs yet

  std::ofstream& traceFile = state.traceFile;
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
  state.engine = options.headless
                     ? std::make_unique<Engine>(state.virtualClock, &state.virtualClock, traceSink)
                     : std::make_unique<Engine>(state.realClock, nullptr, traceSink);
  Engine& engine = *state.engine;
  // The run's first line, at its start: the same in a window as headless.
  engine.holdClock(0);
  if (engine.trace().enabled())
    engine.trace().emit("version",
                        {{"version", RunVersion::version()}, {"content", version.content()}});
  engine.releaseClock();
  std::unique_ptr<GameWiring>& game = state.game;
  try {
    game = std::make_unique<GameWiring>(options, engine, std::cerr);
  } catch (const SaveFolderInUse& e) {
    // Not a fault of the game: the player is told what to do.
    std::cerr << "plumvale: " << e.what() << "\n";
    return kRefused;
  } catch (const std::exception& e) {
    // Bad content, settings or sound recipes: one line that says what and where.
    std::cerr << "plumvale: " << e.what() << "\n";
    return 1;
  }
  int code = options.headless ? runHeadless(options, engine, *game, version)
                              : runWindow(options, engine, *game, version);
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

}  // namespace
}  // namespace pv
