/*
 * Asks the ad service for banners and interstitials and keeps an overlay clip in step with them.
 * start subscribes to events only if the service is supported and its init succeeds.
 * startOnPlayPage sets the timers that lead to requestInterstitial; each request puts the overlay
 * up, and onEvent then hides it or shows it again as the service reports back.
 */
#include "shell/ad_schedule.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "platform/core/settings.h"
#include "shell/game_settings.h"

namespace pv {

AdSchedule::AdSchedule(Clip& root, AdService& ads, const Settings& settings)
    : root_(root), ads_(ads), settings_(settings) {}

void AdSchedule::start() {
  if (ads_.supported() && ads_.init(settings_.get(kBannerId)))
    ads_.subscribe([this](AdEvent e) { onEvent(e); });
}

void AdSchedule::toggleVisibility() {
  adIsVisible_ = !adIsVisible_;
  if (!ads_.setVisibility(adIsVisible_)) adIsVisible_ = !adIsVisible_;
}

void AdSchedule::startOnPlayPage() {
  // The calls fall at 5 s, 220 s, 440 s and so on, counted from here, because the repeating timer
  // does not cover the early one.
  id_ = root_.engine().timers().every(220000, [this] { requestInterstitial(); });
  root_.engine().timers().after(5000, [this] { requestInterstitial(); });
  showBanner();
}

void AdSchedule::requestInterstitial() {
  if (ads_.supported()) showInterstitial();
}

void AdSchedule::showInterstitial() {
  // The overlay goes up before the load is asked for, so an event that follows finds it already in
  // place and can hide it.
  if (auto o = overlay()) {
    o->setVisible(true);
    o->gotoAndStop(1);
    o->setPosition(430, 240);
  }
  // A refused request leaves the overlay as it is until the next ad event.
  ads_.loadInterstitial(settings_.get(kIntertialId), true);
}

void AdSchedule::showBanner() {
  ads_.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
}

void AdSchedule::onEvent(AdEvent e) {
  switch (e) {
    case AdEvent::FailedToReceive:
    case AdEvent::ScreenDismissed:
      hideOverlayAtLastLook();
      break;
    case AdEvent::Received:
      hideOverlay();
      break;
    case AdEvent::ScreenPresented:
      presentOverlay();
      break;
    case AdEvent::LeftApplication:  // `onLeaveApplication` changes nothing
      break;
  }
}

void AdSchedule::hideOverlayAtLastLook() {
  if (auto o = overlay()) {
    o->setVisible(false);
    // The clip is left on its last frame while hidden; the next request or presented ad sends it
    // back to frame 1.
    o->gotoAndStop(o->totalFrames());
  }
}

void AdSchedule::hideOverlay() {
  if (auto o = overlay()) o->setVisible(false);
}

void AdSchedule::presentOverlay() {
  if (auto o = overlay()) {
    o->setVisible(true);
    o->setPosition(400, 240);
    o->gotoAndStop(1);
  }
}

std::shared_ptr<Clip> AdSchedule::overlay() const {
  return requiredChild(root_, "gameMc1");
}

}  // namespace pv
