#include "app/window_run.h"

#include <iostream>

#include "app/game_wiring.h"
#include "platform/core/engine.h"
#include "platform/window/sdl_window.h"

namespace pv {

int runWindow(const Options& options, Engine& engine, GameWiring& game) {
  SdlWindow::Config config;
  config.fullscreen = options.fullscreen;
  try {
    SdlWindow window(engine, game.renderer(), config);
    game.start();
    window.run([&game] { game.flush(); }, [&game] { game.openSound(std::cerr); });
  } catch (const std::runtime_error& e) {
    std::cerr << "plumvale: " << e.what() << "\n";
    return 1;
  }
  if (options.dumpState) std::cout << game.dumpState().dump() << std::endl;
  return 0;
}

}  // namespace pv
