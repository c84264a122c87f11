#include "app/headless_run.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/game_wiring.h"
#include "app/replay_setup.h"
#include "platform/core/engine.h"
#include "platform/headless/script_runner.h"
#include "platform/sound/mixdown.h"

namespace pv {

int runHeadless(const Options& options, Engine& engine, GameWiring& game,
                const RunVersion& version) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "plumvale: " << options.script << ": cannot read the script\n";
      return 2;
    }
    in = &file;
  }

  auto shot = [&](const std::string& name) {
    namespace fs = std::filesystem;
    fs::path path = name;
    if (!options.shotsDir.empty() && path.is_relative()) path = fs::path(options.shotsDir) / path;
    std::string error;
    if (!game.renderer().writePng(engine.stage(), path.string(), options.shotScale, &error))
      throw std::runtime_error(error);
  };

  ScriptRunner runner(engine, shot);
  runner.setPersist([&game] { game.flush(); });
  auto startGame = [&] {
    game.start();
    engine.advanceBy(0);
  };
  if (options.script == "-") {
    // A program driving the game line by line sees it start before it sends anything.
    startGame();
    runner.setBegin([](const ScriptCommand* recorded) {
      if (recorded) throw ScriptError("a recording replays from its file, not standard input");
    });
  } else {
    // The game starts with the first command, set up first from a recording's first line.
    runner.setBegin([&](const ScriptCommand* recorded) {
      if (recorded) setUpReplay(*recorded, version);
      startGame();
    });
  }
  const bool ok = runner.run(*in, options.script == "-" ? "stdin" : options.script);
  if (!ok) std::cerr << "plumvale: " << runner.error() << "\n";

  // The end of a run is a player closing the program.
  game.flush();
  if (options.dumpState) std::cout << game.dumpState().dump() << std::endl;
  if (!options.mixdown.empty() && game.recording()) {
    try {
      writeMixdown(game.recording()->played(), game.sounds(), options.mixdown,
                   engine.clock().nowMs());
    } catch (const std::exception& e) {
      std::cerr << "plumvale: " << e.what() << "\n";
      return 1;
    }
  }
  return ok ? 0 : 1;
}

}  // namespace pv
