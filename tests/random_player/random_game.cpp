/*
 * Runs one game on a virtual clock: each event goes through the script runner, then the play
 * screen it leaves is handed to the rules. Construction keeps a fixed order: the save is copied
 * in, the game is wired and started, and then the start lines run, with no rules checked. Time
 * without pointer events is summed across calls for the lock rule.
 */
#include "random_game.h"

#include <stdexcept>

#include "play/play_screen.h"
#include "rooms/panel.h"
#include "state/save_store.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
using Op = ScriptCommand::Op;

// The panel open in `object`, or nothing.
const Panel* openPanel(const DisplayObject& object) {
  for (const auto& child : object.children()) {
    if (const auto* panel = dynamic_cast<const Panel*>(child.get()))
      if (panel->currentFrame() != 1) return panel;
    if (const Panel* inside = openPanel(*child)) return inside;
  }
  return nullptr;
}

}  // namespace

RandomGame::RandomGame(unsigned long seed, const StartPoint& start, const fs::path& folder)
    : engine_(clock_, &clock_, nullptr) {
  if (!start.save.empty())
    fs::copy_file(start.save, folder / (std::string(kStoreName) + ".sqlite"),
                  fs::copy_options::overwrite_existing);
  options_.headless = true;
  options_.saveDir = folder.string();
  options_.seed = seed;
  game_ = std::make_unique<GameWiring>(options_, engine_, log_);
  game_->start();
  engine_.advanceBy(0);
  runner_ = std::make_unique<ScriptRunner>(engine_, nullptr);
  for (size_t i = 0; i < start.lines.size(); ++i) {
    try {
      // A line that parses to no command is skipped but still counted, so the number in the error
      // is its place in the list, from 1.
      if (auto c = parseScriptLine(start.lines[i])) runner_->execute(*c);
    } catch (const std::exception& e) {
      throw std::runtime_error(start.name + ", line " + std::to_string(i + 1) + ": " + e.what());
    }
  }
}

std::string RandomGame::play(const ScriptCommand& c) {
  try {
    runner_->execute(c);
  } catch (const std::exception& e) {
    return std::string("the game threw: ") + e.what();
  }
  // Waits and frames add quiet time; any other command, a leave included, sets it back to 0.
  // Frames are cut to whole milliseconds, so the sum may lag slightly behind the clock.
  if (c.op == Op::Wait)
    quietMs_ += c.amount;
  else if (c.op == Op::Frames)
    quietMs_ += c.amount * 1000 / Engine::kFramesPerSecond;
  else
    quietMs_ = 0;
  PlayScreen* screen = playScreen();
  return screen ? rules_.broken(*screen, quietMs_, engine_.clock().nowMs()) : "";
}

PlayScreen* RandomGame::playScreen() const {
  auto root = game_->root();
  return root ? dynamic_cast<PlayScreen*>(root->childByName("gameMc").get()) : nullptr;
}

std::string RandomGame::screen() const {
  const PlayScreen* p = playScreen();
  if (!p) return "root frame " + std::to_string(game_->root()->currentFrame());
  std::string where = p->currentLabel().empty() ? "play frame " + std::to_string(p->currentFrame())
                                                : p->currentLabel();
  if (const Panel* panel = openPanel(*p)) where += " + " + panel->className();
  return where;
}

}  // namespace pv
