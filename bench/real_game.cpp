/*
 * Runs the whole game without a window and brings it to the states the benchmarks measure.
 * Construction gives the game a save folder, starts it and, unless the intro is wanted, taps
 * through to a new game. The other calls then find rooms and pick-ups, enter rooms and undo a
 * pick-up, advancing the engine themselves where a change needs time to settle. A state that
 * cannot be reached throws std::runtime_error.
 */
#include "real_game.h"

#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/core/object_path.h"
#include "platform/headless/script_runner.h"
#include "play/play_screen.h"
#include "real_rooms.h"
#include "state/gamevar.h"

namespace pv::bench {

namespace {

Options benchOptions(const std::filesystem::path& saveDir) {
  Options o;
  o.headless = true;
  o.saveDir = saveDir.string();
  return o;
}

// Static, so that it outlives every game writing to it; all games of the process share it.
std::ostringstream& quietLog() {
  static std::ostringstream log;
  return log;
}

}  // namespace

RealGame::SaveFolder::SaveFolder() {
  static int made = 0;
  // The process id keeps parallel runs apart and the counter keeps games of one run apart: the
  // second game of process 1234 gets plumvale-bench-1234-2.
  path = std::filesystem::temp_directory_path() /
         ("plumvale-bench-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

RealGame::SaveFolder::~SaveFolder() {
  // A destructor must not throw, so a failed removal goes into a code that is dropped.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

// Members are built in the header's order: the options need the folder's path, and the wiring
// needs options and engine.
RealGame::RealGame(bool pastIntro)
    : options_(benchOptions(saveFolder_.path)),
      engine_(nullptr),
      game_(options_, engine_, quietLog()) {
  game_.start();
  engine_.advanceBy(0);
  if (!pastIntro) return;
  // Past the intro (215 frames), a new game, past the instructions.
  run("frames 215\ntap Playgame1\ntap Playgame2\n");
  engine_.advanceBy(20);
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
  for (const auto& [label, frame] : screen.clipClass().labels) {
    screen.gotoAndStop(frame);
    int objects = 0, shapes = 0;
    countTree(engine_.stage(), objects, shapes);
    // Strictly greater, so the first label wins a tie: counts of 40, 52, 52 give the second.
    // Starting at -1 lets a room without shapes win too.
    if (shapes > bestShapes) best = label, bestShapes = shapes;
  }
  // The search moved the screen through its labels, so the frame shown before is put back.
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

void RealGame::enterAnew(const std::string& label) {
  PlayScreen& screen = play();
  const auto& labels = screen.clipClass().labels;
  const auto other =
      std::find_if(labels.begin(), labels.end(), [&](const auto& l) { return l.first != label; });
  if (other == labels.end()) throw std::runtime_error("the play screen has no frame but " + label);
  screen.gotoAndStop(other->second);
  screen.gotoAndStop(label);
  engine_.advanceBy(100);
  if (screen.currentLabel() != label) throw std::runtime_error(label + " was not entered");
}

std::vector<PickupRow> RealGame::pickupsShown() {
  std::vector<PickupRow> shown;
  for (const PickupRow& row : pickupRows())
    if (auto c = findPath(play(), std::string("@") + row.className + ".obj"); c && c->visible())
      shown.push_back(row);
  return shown;
}

void RealGame::putBack(int item) {
  play().removeItem("i" + std::to_string(item));
  Gamevar::instance().save("t", item, false);
  engine_.advanceBy(1000);  // the column closes the gap
}

std::string at(Point p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

}  // namespace pv::bench
