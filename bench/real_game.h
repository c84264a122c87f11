#pragma once
// The whole game as a player runs it, headless: the real content and behaviours, a save
// store in a folder of its own, driven by script lines through the same input path as a
// finger. The benchmarks use it to reach the states the game really draws: a full
// inventory with a pick-up flying in, a door opened by its drop.

#include <filesystem>
#include <memory>
#include <string>

#include <vector>

#include "app/game_wiring.h"
#include "app/options.h"
#include "platform/core/engine.h"
#include "platform/core/geometry.h"
#include "platform/render/renderer.h"
#include "rooms/pickup.h"

namespace pv {
class PlayScreen;
}

namespace pv::bench {

class RealGame {
 public:
  // A new game, from the intro to the play page; or, with `pastIntro` false, the game as
  // it starts, its intro about to play.
  explicit RealGame(bool pastIntro = true);
  RealGame(const RealGame&) = delete;
  RealGame& operator=(const RealGame&) = delete;

  Engine& engine() { return engine_; }
  PlayScreen& play();
  // The game's own renderer, the one the window draws with.
  Renderer& renderer() { return game_.renderer(); }
  // Runs script lines; throws std::runtime_error with the runner's error.
  void run(const std::string& script);
  // The labelled frame of the play screen with the most shapes on stage.
  std::string busiestRoom();
  // A stage point where the pointer reaches the object at `path`; throws when none.
  Point pointOf(const std::string& path);
  // The play screen's frame `label` entered anew from another of its frames, as walking
  // into the room does: its objects made again, its pick-ups laid out as the flags say.
  void enterAnew(const std::string& label);
  // The pick-ups lying in the room shown now, in the order of the pick-up table.
  std::vector<PickupRow> pickupsShown();
  // Item N put back: no longer held nor taken, so that its pick-up lies in its room again
  // once the room is entered anew.
  void putBack(int item);

 private:
  // A folder of its own, removed once the game is gone (it closes its store last).
  struct SaveFolder {
    std::filesystem::path path;
    SaveFolder();
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;
  };

  SaveFolder saveFolder_;
  Options options_;
  Engine engine_;
  GameWiring game_;
};

// "X Y" of a point, for script lines.
std::string at(Point p);

}  // namespace pv::bench
