#pragma once
// The play timer: from the start of play, Gamevar's `timeCount` counts the seconds played
// (`interaction`) until the game is won and the play screen is torn down.

#include "platform/core/timers.h"

namespace pv {

class PlayTimer {
 public:
  explicit PlayTimer(Timers& timers) : timers_(timers) {}

  // The count back at 0, one more each second.
  void start();
  void stop();

 private:
  Timers& timers_;
  TimerId id_ = 0;
};

}  // namespace pv
