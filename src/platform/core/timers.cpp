/*
 * Keeps each timer in two maps: byId_ holds the entry, queue_ orders the waiting ones by due time
 * and id. Both must change together, and an entry's dueUs must equal the time in its queue key, or
 * cancel would miss it.
 */
#include "platform/core/timers.h"

namespace pv {

TimerId Timers::add(int ms, bool repeat, std::function<void()> fn) {
  const TimerId id = ++next_;
  const int64_t interval = static_cast<int64_t>(ms < 0 ? 0 : ms) * 1000;
  // A repeating timer of 0 ms would never let the loop move on.
  const int64_t step = repeat && interval == 0 ? 1000 : interval;
  const int64_t due = clock_.nowUs() + step;
  byId_[id] = Entry{step, repeat, std::move(fn), due};
  // Ids only grow, so equal due times sort by age.
  queue_[{due, id}] = id;
  return id;
}

TimerId Timers::after(int ms, std::function<void()> fn) {
  return add(ms, false, std::move(fn));
}

TimerId Timers::every(int ms, std::function<void()> fn) {
  return add(ms, true, std::move(fn));
}

void Timers::cancel(TimerId id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  queue_.erase({it->second.dueUs, id});
  byId_.erase(it);
}

bool Timers::active(TimerId id) const {
  return byId_.count(id) != 0;
}

void Timers::runDue(int64_t nowUs) {
  while (!queue_.empty() && queue_.begin()->first.first <= nowUs) {
    const TimerId id = queue_.begin()->second;
    queue_.erase(queue_.begin());
    Entry& e = byId_.at(id);
    std::function<void()> fn = e.fn;  // the handler may cancel its own timer
    if (e.repeat) {
      // Counts from the due time, not from now: a 100 ms timer first due at 100 and run at 250
      // fires for 100 and 200, then waits for 300.
      e.dueUs += e.intervalUs;
      queue_[{e.dueUs, id}] = id;
    } else {
      byId_.erase(id);
    }
    StepScope step(steps_);
    fn();
  }
}

int64_t Timers::nextDueUs() const {
  return queue_.empty() ? -1 : queue_.begin()->first.first;
}

}  // namespace pv
