#pragma once
// Writes what the player does in the window as a script that the headless runner plays
// back to the same trace: the game it was made with and its seed first, then every input
// at the whole millisecond the engine handled it, with `wait` lines for the pauses.
// Each line is flushed as it is written, so a recording survives the game crashing.

#include <cstdint>
#include <ostream>
#include <string>

namespace pv {

class InputRecorder {
 public:
  InputRecorder(std::ostream& out, const std::string& version, const std::string& content,
                unsigned long seed);

  // Each at `us`, the engine's time (whole milliseconds in a recorded run).
  void pointer(const char* op, double stageX, double stageY, int64_t us);  // press, move, release
  void leave(int64_t us);
  void key(const std::string& name, int64_t us);
  void focus(bool in, int64_t us);
  void size(int width, int height, int64_t us);
  void quit(int64_t us);

 private:
  void line(int64_t us, const std::string& command);

  std::ostream& out_;
  int64_t lastMs_ = 0;
};

}  // namespace pv
