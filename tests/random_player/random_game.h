#pragma once
// One game of the random player, in this process, on the virtual clock: started as a
// start point says (a new game, or Continue from a save), then driven event by event,
// its rules checked after each.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_wiring.h"
#include "app/options.h"
#include "game_checks.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"

namespace pv {

class PlayScreen;

// Where a run begins: the script lines that bring the game there, and the save they
// continue (none for a new game).
struct StartPoint {
  std::string name;
  std::vector<std::string> lines;
  std::filesystem::path save;
};

class RandomGame {
 public:
  // Plays `start`'s lines in a game saving in `folder`, which gets a copy of its save.
  RandomGame(unsigned long seed, const StartPoint& start, const std::filesystem::path& folder);

  // Runs one event; "" or what went wrong (a rule broken, or the game threw).
  std::string play(const ScriptCommand& c);
  // Everything written so far is in the save file, as when the player closes the game.
  void flush() { game_->flush(); }

  PlayScreen* playScreen() const;
  Engine& engine() { return engine_; }
  // Where the game is: the room or close-up of the play screen, with the panel open over
  // it, or the root's frame outside the play screen.
  std::string screen() const;

 private:
  Options options_;
  VirtualClock clock_;
  Engine engine_;
  std::ostringstream log_;
  std::unique_ptr<GameWiring> game_;
  std::unique_ptr<ScriptRunner> runner_;
  long quietMs_ = 0;
  GameRules rules_;
};

}  // namespace pv
