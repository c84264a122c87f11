#pragma once
// Runs a headless script against the engine through the same input path as a finger.

#include <functional>
#include <istream>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/script.h"

namespace pv {

class ScriptRunner {
 public:
  // `shot` writes a picture of the stage to a file; it throws std::runtime_error on failure.
  using Shot = std::function<void(const std::string& file)>;

  ScriptRunner(Engine& engine, Shot shot) : engine_(engine), shot_(std::move(shot)) {}

  // What `focus out` does: the game saves, as when its window goes to the background.
  void setPersist(std::function<void()> persist) { persist_ = std::move(persist); }
  // Called once before the first command runs (or at the end of a script with none),
  // with that command when it is `recorded`: a replay sets itself up from it first.
  using Begin = std::function<void(const ScriptCommand* recorded)>;
  void setBegin(Begin begin) { begin_ = std::move(begin); }

  // Runs commands as they arrive until the end or `quit`. A bad line or a failed command
  // stops the run and returns false; error() is then "name:line: what".
  bool run(std::istream& in, const std::string& name);
  const std::string& error() const { return error_; }

  // One command, now; throws ScriptError (or what the game throws). Wait, frames and the
  // steps of a drag move the engine's own clock, which only a headless run may do.
  void execute(const ScriptCommand& c);
  // The stage point of a pointer command: its X Y, or where the pointer reaches `path`.
  Point pointFor(const ScriptCommand& c, const std::string& path);
  // The pointer pressed, moved or released at `p`, and whatever that makes due run.
  void pointer(ScriptCommand::Op op, Point p);

 private:
  // Runs begin_ once; true when `c` was the recording's first line, done with that.
  bool begin(const ScriptCommand* c);

  Engine& engine_;
  Shot shot_;
  std::function<void()> persist_;
  Begin begin_;
  bool begun_ = false;
  std::string error_;
};

}  // namespace pv
