#pragma once
// One-shot and repeating timers in milliseconds on the run's clock. Due timers run in
// due-time order; ties run in the order the timers were made.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/core/clock.h"
#include "platform/core/steps.h"

namespace pv {

using TimerId = unsigned long;

class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(clock) {}

  TimerId after(int ms, std::function<void()> fn);  // once
  TimerId every(int ms, std::function<void()> fn);  // until cancelled
  void cancel(TimerId id);
  bool active(TimerId id) const;

  // Runs every timer due at or before `now` (microseconds), including timers that the
  // handlers make and that fall due within the same span.
  void runDue(int64_t nowUs);
  // Due time of the earliest timer, or -1 when none is waiting.
  int64_t nextDueUs() const;
  size_t size() const { return byId_.size(); }
  // Each timer that runs is one step of the game for `steps` (none: not told).
  void setSteps(StepListener* steps) { steps_ = steps; }

 private:
  struct Entry {
    int64_t intervalUs;  // 0 for one-shot
    bool repeat;
    std::function<void()> fn;
    int64_t dueUs;
  };
  TimerId add(int ms, bool repeat, std::function<void()> fn);

  const Clock& clock_;
  StepListener* steps_ = nullptr;
  TimerId next_ = 0;
  std::map<std::pair<int64_t, TimerId>, TimerId> queue_;  // (due, id) -> id
  std::map<TimerId, Entry> byId_;
};

}  // namespace pv
