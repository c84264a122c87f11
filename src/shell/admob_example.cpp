/*
 * Takes the player from the intro to the play page: the constructor starts the ads where supported
 * and ties a script to each screen's frame, and each script stops the timeline there, so a later
 * jump has to lead on. From the title, the handlers either restore the saved flags or start a new
 * game before they go to inst, and Playgame2fun goes on to gamepage. Between taps, pressed and
 * sclip track the confirmation pop-up.
 */
#include "shell/admob_example.h"

#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/push_service.h"
#include "platform/core/settings.h"
#include "platform/core/sound.h"
#include "state/gamevar.h"
#include "state/save_game.h"
#include "state/save_store.h"

namespace pv {

AdMobExample::AdMobExample(Engine& engine, const ClipClass& cls, ShellServices& services)
    : Clip(engine, cls), services_(services) {
  // The ad service is made ready before the first frame is shown.
  adIsVisible = true;
  if (adsSupported()) {
    // No backend's fault may stop the game: a failed start leaves the ads silent.
    try {
      // If init throws, the subscription is skipped as well.
      services_.ads.init(services_.settings.get(kBannerId));
      services_.ads.subscribe([this](AdEvent e) { dispatchAdEvent(e); });
    } catch (const std::exception&) {
    }
  }
  addFrameScript(2, [this] { introFrame(); });
  addFrameScript(frameOf("start"), [this] { titleFrame(); });
  addFrameScript(frameOf("inst"), [this] { instructionsFrame(); });
  addFrameScript(frameOf("gamepage"), [this] { playPageFrame(); });
  addFrameScript(frameOf("cong"), [this] { endFrame(); });
}

void AdMobExample::playsound(const std::string& name) {
  if (Gamevar::instance().effctsound) services_.sound.play(name);
}

// ---- screens ----

void AdMobExample::introFrame() {
  stop();
  Device& device = services_.device;
  device.keepAwake();
  device.landscapeOnly();
  device.stretchToFit();
  device.noFocusTraversal();
  toggleAdVisibility();
  GCM_PROJECT_NUMBER = services_.settings.get(kGcmProjectNumber);
  ONESIGNAL_APP_ID = services_.settings.get(kOneSignalAppId);
  try {
    // A throw from either of these two calls skips setupOneSignal too.
    services_.push.supported();
    services_.push.notificationsAvailable();
    setupOneSignal();
  } catch (const std::exception&) {
    // The push service's faults are not the game's: it carries on without it.
  }
}

void AdMobExample::titleFrame() {
  stop();
  Gamevar& gv = Gamevar::instance();
  gv.WalkThrough_url = services_.settings.get(kWalkThroughUrl);
  // A new title starts with no pop-up counted as open, whatever sclip still points to.
  pressed = false;
  gv.drawPalno();
  wireTap("continuebtn", "playfn", &AdMobExample::playfn);
  wireTap("Playgame1", "playfn2", &AdMobExample::playfn2);
  // playfn2 reads this visibility later: with the button hidden it starts a new game without
  // asking.
  if (!openAtTitle(services_.sharedA, gv))
    if (auto c = child("continuebtn")) c->setVisible(false);
}

void AdMobExample::instructionsFrame() {
  stop();
  Gamevar::instance().stageIns = weak_from_this();
  wireTap("Playgame2", "Playgame2fun", &AdMobExample::Playgame2fun);
}

void AdMobExample::playPageFrame() {
  stop();
  bannerAd();
}

void AdMobExample::wireTap(const std::string& name, const std::string& handler,
                           void (AdMobExample::*fn)()) {
  if (auto c = child(name))
    c->on(EventType::Tap, handler, [this, fn](PointerEvent&) { (this->*fn)(); });
}

// ---- title flows ----

void AdMobExample::removePopup() {
  if (!pressed) return;
  // sclip is weak, so a pop-up that is already gone is skipped.
  if (auto popup = sclip.lock()) removeChild(popup.get());
}

void AdMobExample::playfn() {
  playsound("Button");
  removePopup();
  // The record is filled before the jump, so that the inst screen is entered with the saved flags
  // in place.
  sharedAfn();
  gotoAndStop("inst");
}

void AdMobExample::playfn1() {
  playsound("Button");
  removePopup();
  newGame(Gamevar::instance(), services_.sharedA);
  gotoAndStop("inst");
}

void AdMobExample::playfn2() {
  playsound("Button");
  auto continuebtn = child("continuebtn");
  // While Continue is on offer, a new game has to be confirmed first: the pop-up opens and the
  // title stays where it is.
  if (continuebtn && continuebtn->visible()) {
    // One pop-up at a time: a second New game while it is open changes nothing, so no
    // pop-up can outlive the title.
    if (pressed && sclip.lock()) return;
    auto popup = engine().create("Imgs");
    popup->setPosition(555, 260);
    addChild(popup);
    sclip = popup;
    pressed = true;
    return;
  }
  newGame(Gamevar::instance(), services_.sharedA);
  gotoAndStop("inst");
}

void AdMobExample::Playgame2fun() {
  gotoAndStop("gamepage");
}

void AdMobExample::sharedAfn() {
  // The pv:: is needed: inside the class the bare name finds this member, which takes no
  // arguments.
  pv::sharedAfn(services_.sharedA, Gamevar::instance());
}

}  // namespace pv
