#pragma once
// The whole game as a player runs it, headless: the real content and behaviours, a save
// store in a folder of its own, driven by script lines through the same input path as a
// finger. The benchmarks use it to reach the states the game really draws: a full
// inventory with a pick-up flying in, a door opened by its drop.

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_wiring.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/geometry.h"

namespace pv {
class PlayScreen;
}

namespace pv::bench {

class RealGame {
 public:
  // A new game, from the intro to the play page; or, with `pastIntro` false, the game as
  // it starts, its intro about to play.
  explicit RealGame(bool pastIntro = true);
  ~RealGame();
  RealGame(const RealGame&) = delete;
  RealGame& operator=(const RealGame&) = delete;

  Engine& engine() { return engine_; }
  PlayScreen& play();
  // Runs script lines; throws std::runtime_error with the runner's error.
  void run(const std::string& script);
  // The labelled frame of the play screen with the most shapes on stage.
  std::string busiestRoom();
  // A stage point where the pointer reaches the object at `path`; throws when none.
  Point pointOf(const std::string& path);

 private:
  std::filesystem::path saveDir_;
  Options options_;
  Engine engine_;
  GameWiring game_;
};

// "X Y" of a point, for script lines.
std::string at(Point p);

}  // namespace pv::bench
