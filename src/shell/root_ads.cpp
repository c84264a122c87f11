// The root clip's advertising: a banner from the play page on, interstitials 5 s after
// it and every 220 s, and the overlay `gameMc1` that the ad events move between its
// states. Errors raised by the ad service are caught and ignored.

#include "platform/core/engine.h"
#include "platform/core/push_service.h"
#include "platform/core/settings.h"
#include "shell/admob_example.h"

namespace pv {

bool AdMobExample::adsSupported() {
  try {
    return services_.ads.supported();
  } catch (const std::exception&) {
    return false;
  }
}

void AdMobExample::toggleAdVisibility() {
  adIsVisible = !adIsVisible;
  try {
    services_.ads.setVisibility(adIsVisible);
  } catch (const std::exception&) {
    adIsVisible = !adIsVisible;
  }
}

void AdMobExample::setupOneSignal() {
  if (!services_.pushIdsOk) return;  // reported at start-up
  services_.push.init(ONESIGNAL_APP_ID, GCM_PROJECT_NUMBER, true);
}

void AdMobExample::bannerAd() {
  id = engine().timers().every(220000, [this] { ad(); });
  engine().timers().after(5000, [this] { ad(); });
  showAdTopLeft();
}

void AdMobExample::ad() {
  if (adsSupported()) showInterstitialAd();
}

void AdMobExample::showInterstitialAd() {
  if (auto overlay = gameMc1()) {
    overlay->setVisible(true);
    overlay->gotoAndStop(1);
    overlay->setPosition(430, 240);
  }
  try {
    services_.ads.loadInterstitial(services_.settings.get(kIntertialId), true);
  } catch (const std::exception&) {
    // The overlay stays as it is until the next ad event.
  }
}

void AdMobExample::showAdTopLeft() {
  try {
    services_.ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  } catch (const std::exception&) {
  }
}

void AdMobExample::dispatchAdEvent(AdEvent e) {
  switch (e) {
    case AdEvent::FailedToReceive:
      onFailedReceiveAd(e);
      break;
    case AdEvent::Received:
      onReceiveAd(e);
      break;
    case AdEvent::ScreenPresented:
      onScreenPresented(e);
      break;
    case AdEvent::ScreenDismissed:
      onScreenDismissed(e);
      break;
    case AdEvent::LeftApplication:
      onLeaveApplication(e);
      break;
  }
}

void AdMobExample::onFailedReceiveAd(AdEvent) {
  if (auto o = gameMc1()) {
    o->setVisible(false);
    o->gotoAndStop(o->totalFrames());
  }
}

void AdMobExample::onReceiveAd(AdEvent) {
  if (auto o = gameMc1()) o->setVisible(false);
}

void AdMobExample::onScreenPresented(AdEvent) {
  if (auto o = gameMc1()) {
    o->setVisible(true);
    o->setPosition(400, 240);
    o->gotoAndStop(1);
  }
}

void AdMobExample::onScreenDismissed(AdEvent e) {
  onFailedReceiveAd(e);
}

void AdMobExample::onLeaveApplication(AdEvent) {}

}  // namespace pv
