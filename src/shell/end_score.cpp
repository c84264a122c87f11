/*
 * Turns the seconds played into a score and sets the five digit clips L1 to L5 to match, with a
 * trace of the digits when tracing is on.
 */
#include "shell/end_score.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "shell/score.h"

namespace pv {

void EndScore::show(Clip& root, int seconds) {
  score_ = std::to_string(scoreFor(seconds));
  const auto frames = scoreDigitFrames(score_);
  if (auto display = requiredChild(root, "scoremc"))
    for (int i = 0; i < 5; ++i)
      if (auto digit = requiredChild(*display, "L" + std::to_string(i + 1)))
        digit->gotoAndStop(frames[i]);
  Trace& trace = root.engine().trace();
  if (trace.enabled()) {
    std::string shown;
    // Frame 1 stands for digit 0, so frame 4 is traced as 3.
    for (int f : frames) shown += static_cast<char>('0' + f - 1);
    trace.emit("score", {{"digits", shown}});
  }
}

}  // namespace pv
