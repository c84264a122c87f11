/*
 * Builds the parts behind the application's screens and ties one script to each screen's frame. A
 * script stops the timeline first, so the clip rests on that screen until something moves it on,
 * and then calls the parts that screen needs. The scripts share services_ and the Gamevar
 * instance.
 */
#include "shell/admob_example.h"

#include "platform/core/device.h"
#include "platform/core/settings.h"
#include "platform/core/sound.h"
#include "shell/game_settings.h"
#include "state/gamevar.h"

namespace pv {

// Members are built in the order the header declares them, so sounds_ must stay ahead of flow_,
// which is given it.
AdMobExample::AdMobExample(Engine& engine, const ClipClass& cls, ShellServices& services)
    : Clip(engine, cls),
      services_(services),
      sounds_(services.sound),
      ads_(*this, services.ads, services.settings),
      push_(services.push, services.settings, services.pushIdsOk),
      flow_(*this, services.sharedA, sounds_),
      notices_(*this) {
  // The ad service is made ready before the first frame is shown.
  ads_.start();
  addFrameScript(2, [this] { introFrame(); });
  addFrameScript(frameOf("start"), [this] { titleFrame(); });
  addFrameScript(frameOf("inst"), [this] { instructionsFrame(); });
  addFrameScript(frameOf("gamepage"), [this] { playPageFrame(); });
  addFrameScript(frameOf("cong"), [this] { endFrame(); });
}

nlohmann::ordered_json AdMobExample::dump() const {
  return {{"frame", currentFrame()}, {"label", currentLabel()}};
}

void AdMobExample::introFrame() {
  stop();
  Device& device = services_.device;
  device.keepAwake();
  device.landscapeOnly();
  device.stretchToFit();
  device.noFocusTraversal();
  // The visibility starts as true, so the first run of this script asks for hidden ads. A second
  // run would flip the request back.
  ads_.toggleVisibility();
  push_.signUp();
}

void AdMobExample::titleFrame() {
  stop();
  Gamevar::instance().WalkThrough_url = services_.settings.get(kWalkThroughUrl);
  flow_.showTitle();
}

void AdMobExample::instructionsFrame() {
  stop();
  flow_.showInstructions();
}

void AdMobExample::playPageFrame() {
  stop();
  ads_.startOnPlayPage();
}

// The end screen: an interstitial, the score from the seconds played, and silence.
void AdMobExample::endFrame() {
  stop();
  ads_.requestInterstitial();
  score_.show(*this, Gamevar::instance().timeCount);
  services_.sound.stopAll();
}

}  // namespace pv
