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
  Engine& engine_;
  Shot shot_;
  std::string error_;
};

}  // namespace pv
