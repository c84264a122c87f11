/*
 * Boots a headless game on a throwaway save folder and steers it with script text. The constructor
 * makes the folder, passes it to the game through the options and, if asked, taps its way to the
 * play page. The other methods look objects up on that same engine's stage, so what they find
 * depends on the scripts run before.
 */
#include "real_game.h"

#include <unistd.h>
#include <sstream>
#include <stdexcept>

#include "platform/core/object_path.h"
#include "platform/headless/script_runner.h"
#include "play/play_screen.h"
#include "real_rooms.h"

namespace pv::bench {

namespace {

// Process id and counter keep games apart, in one process or several: process 4321 gets names
// ending in 4321-1, then 4321-2. Leftovers under a reused name are deleted first.
std::filesystem::path newSaveDir() {
  static int made = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("plumvale-bench-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

Options benchOptions(const std::filesystem::path& saveDir) {
  Options o;
  o.headless = true;
  o.saveDir = saveDir.string();
  return o;
}

std::ostringstream& quietLog() {
  static std::ostringstream log;
  return log;
}

}  // namespace

// Members initialise in the header's declaration order, and each one here needs those before it,
// so keep that order.
RealGame::RealGame(bool pastIntro)
    : saveDir_(newSaveDir()),
      options_(benchOptions(saveDir_)),
      engine_(nullptr),
      game_(options_, engine_, quietLog()) {
  game_.start();
  engine_.advanceBy(0);
  if (!pastIntro) return;
  // Past the intro (215 frames), a new game, past the instructions.
  run("frames 215\ntap Playgame1\ntap Playgame2\n");
  engine_.advanceBy(20);
}

RealGame::~RealGame() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(saveDir_, ignored);
}

PlayScreen& RealGame::play() {
  auto p = std::dynamic_pointer_cast<PlayScreen>(findPath(engine_.stage(), "gameMc"));
  if (!p) throw std::runtime_error("the play screen is not shown");
  return *p;
}

void RealGame::run(const std::string& script) {
  ScriptRunner runner(engine_, nullptr);
  std::istringstream in(script);
  if (!runner.run(in, "bench")) throw std::runtime_error(runner.error());
}

std::string RealGame::busiestRoom() {
  PlayScreen& screen = play();
  const int shown = screen.currentFrame();
  std::string best;
  int bestShapes = -1;
  // Starting from -1 lets a room without shapes win, and a tie keeps the earlier label. The frame
  // shown before is restored afterwards.
  for (const auto& [label, frame] : screen.clipClass().labels) {
    screen.gotoAndStop(frame);
    int objects = 0, shapes = 0;
    countTree(engine_.stage(), objects, shapes);
    if (shapes > bestShapes) best = label, bestShapes = shapes;
  }
  screen.gotoAndStop(shown);
  return best;
}

Point RealGame::pointOf(const std::string& path) {
  auto object = findPath(engine_.stage(), path);
  if (!object) throw std::runtime_error("no object at " + path);
  auto p = pointOn(engine_.input(), *object);
  if (!p) throw std::runtime_error(path + " is not reachable");
  return *p;
}

std::string at(Point p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace pv::bench
