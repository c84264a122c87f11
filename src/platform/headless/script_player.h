#pragma once
// A script played in a window, on the real clock: commands run as the script reaches
// them, and a wait, a run of frames or the steps of a drag leave the rest to a timer,
// so the window goes on drawing and sleeping as it does for a player. Every line is read
// and checked before the first one runs. Used to replay a game (a walkthrough, a bug
// report) where it is really drawn, and to measure that. It keeps the script's times: a
// machine too slow to draw the game in time falls behind it.

#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"

namespace pv {

class ScriptPlayer {
 public:
  // Reads every line of `in`; throws ScriptError "name:line: what" for a bad one.
  ScriptPlayer(Engine& engine, std::istream& in, const std::string& name);

  // Plays from the first line; `failed` gets "name:line: what" if a command fails, and
  // the run stops there. The engine is asked to quit at the end or at `quit`.
  void start(std::function<void(const std::string&)> failed);
  bool done() const { return next_ >= commands_.size(); }
  // The first line of a recording, which the run sets itself up from before the game
  // starts (start() passes over it); null for another script.
  const ScriptCommand* recorded() const;
  // What `focus out` does (ScriptRunner::setPersist).
  void setPersist(std::function<void()> persist) { runner_.setPersist(std::move(persist)); }

 private:
  struct Line {
    int number;
    ScriptCommand command;
  };
  // Runs commands until one leaves the rest for later.
  void resume();
  void dragStep(Point from, Point to, int step);

  Engine& engine_;
  ScriptRunner runner_;
  std::string name_;
  std::vector<Line> commands_;
  size_t next_ = 0;
  std::function<void(const std::string&)> failed_;
};

}  // namespace pv
