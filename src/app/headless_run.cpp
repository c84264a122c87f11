#include "app/headless_run.h"

#include <fstream>
#include <iostream>

#include "app/game_wiring.h"
#include "platform/core/engine.h"
#include "platform/headless/script_runner.h"

namespace pv {

int runHeadless(const Options& options, Engine& engine, GameWiring& game) {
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

  ScriptRunner::Shot shot = nullptr;  // the renderer wires itself in here
  game.start(engine);
  ScriptRunner runner(engine, shot);
  const bool ok = runner.run(*in, options.script == "-" ? "stdin" : options.script);
  if (!ok) std::cerr << "plumvale: " << runner.error() << "\n";

  game.close();
  if (options.dumpState) std::cout << game.dumpState().dump() << std::endl;
  return ok ? 0 : 1;
}

}  // namespace pv
