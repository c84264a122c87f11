// The end screen: the score from the seconds played, an interstitial, and silence.

#include "platform/core/engine.h"
#include "platform/core/sound.h"
#include "shell/admob_example.h"
#include "shell/score.h"
#include "state/gamevar.h"

namespace pv {

void AdMobExample::endFrame() {
  stop();
  ad();
  score = std::to_string(scoreFor(Gamevar::instance().timeCount));
  const auto frames = scoreDigitFrames(score);
  if (auto display = child("scoremc"))
    for (int i = 0; i < 5; ++i)
      if (auto digit = display->child("L" + std::to_string(i + 1))) digit->gotoAndStop(frames[i]);
  if (engine().trace().enabled()) {
    std::string shown;
    for (int f : frames) shown += static_cast<char>('0' + f - 1);
    engine().trace().emit("score", {{"digits", shown}});
  }
  services_.sound.stopAll();
}

}  // namespace pv
