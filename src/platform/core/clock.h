#pragma once
// The one clock of a run, in microseconds since start: virtual headless (advanced by the
// loop exactly to the next timer or frame), real in the window.

#include <chrono>
#include <cstdint>

namespace pv {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowUs() const = 0;
  int64_t nowMs() const { return nowUs() / 1000; }
};

class VirtualClock : public Clock {
 public:
  int64_t nowUs() const override { return now_; }
  void set(int64_t us) { now_ = us; }

 private:
  int64_t now_ = 0;
};

class RealClock : public Clock {
 public:
  int64_t nowUs() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Another clock, or one time held: while the window runs a content frame ahead of its beat,
// the engine reads that beat, so the frame's tweens and the timers it starts count from
// it as they would if it ran on time.
class HeldClock : public Clock {
 public:
  explicit HeldClock(const Clock& base) : base_(base) {}
  int64_t nowUs() const override { return heldUs_ >= 0 ? heldUs_ : base_.nowUs(); }
  void hold(int64_t us) { heldUs_ = us; }
  void release() { heldUs_ = -1; }

 private:
  const Clock& base_;
  int64_t heldUs_ = -1;
};

}  // namespace pv
