/*
 * Each tick writes straight to Gamevar, so the count stays readable after `stop`.
 */
#include "play/play_timer.h"

#include "state/gamevar.h"

namespace pv {

void PlayTimer::start() {
  Gamevar::instance().timeCount = 0;
  id_ = timers_.every(1000, [] { ++Gamevar::instance().timeCount; });
}

void PlayTimer::stop() {
  timers_.cancel(id_);
}

}  // namespace pv
