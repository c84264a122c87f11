/*
 * Builds one script command for each input and sends it through `line`, which first writes the
 * waits that bring the script up to the event's time. The time written so far is kept in
 * `lastMs_`, starting at 0, so the first wait counts from the engine's time zero.
 */
#include "platform/window/input_recorder.h"

#include <algorithm>
#include <cstdio>

namespace pv {
namespace {

// Enough digits that the replay's point is the very same double.
std::string exact(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The longest wait a script line takes: an hour.
constexpr int64_t kLongestWaitMs = 3600000;

}  // namespace

InputRecorder::InputRecorder(std::ostream& out, const std::string& version,
                             const std::string& content, unsigned long seed)
    : out_(out) {
  out_ << "# A game of Plumvale played in its window. Replay it with\n"
       << "#   plumvale --headless --script FILE --trace -\n"
       << "# A game continued from a saved one replays the same only on a copy of that save\n"
       << "# folder, given with --save-dir.\n"
       << "recorded version " << version << " content " << content << " seed " << seed << std::endl;
}

void InputRecorder::line(int64_t us, const std::string& command) {
  // Cut from the absolute time, not from each gap, so lost fractions never add up.
  const int64_t ms = us / 1000;
  // A gap of 7200500 ms becomes waits of 3600000, 3600000 and 500; no gap writes none.
  for (int64_t left = ms - lastMs_; left > 0; left -= kLongestWaitMs)
    out_ << "wait " << std::min(left, kLongestWaitMs) << "\n";
  // An earlier `us` must not move this back, or the next wait would count the same time twice.
  lastMs_ = std::max(lastMs_, ms);
  out_ << command << std::endl;
}

void InputRecorder::pointer(const char* op, double x, double y, int64_t us) {
  line(us, std::string(op) + " " + exact(x) + " " + exact(y));
}

void InputRecorder::leave(int64_t us) {
  line(us, "leave");
}

void InputRecorder::key(const std::string& name, int64_t us) {
  line(us, "key " + name);
}

void InputRecorder::focus(bool in, int64_t us) {
  line(us, in ? "focus in" : "focus out");
}

void InputRecorder::size(int width, int height, int64_t us) {
  line(us, "size " + std::to_string(width) + " " + std::to_string(height));
}

void InputRecorder::quit(int64_t us) {
  line(us, "quit");
}

}  // namespace pv
