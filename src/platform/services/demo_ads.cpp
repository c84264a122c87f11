/*
 * Plays an ad network with timers and stage objects. A request settles at once whether it fails,
 * then reports through later(), which keeps each timer in pending_ so the destructor can cancel
 * it. Loaded ads are built, guarded and put on the stage, and handlers hear of each step through
 * deliver(). An interstitial goes from loadInterstitial to present to close, and close schedules
 * the next one waiting.
 */
#include "platform/services/demo_ads.h"

#include "platform/services/ad_placeholder.h"

namespace pv {

DemoAds::DemoAds(Timers& timers, DisplayObject& stage, DemoAdsConfig config)
    : timers_(timers), stage_(stage), config_(config) {}

DemoAds::~DemoAds() {
  for (TimerId id : pending_) timers_.cancel(id);
  // Listeners capture this object: nothing may call them once it is gone.
  auto takeAway = [](DisplayObject& ad) {
    for (EventType t : {EventType::Press, EventType::Release, EventType::Tap}) ad.offAll(t);
    for (const auto& child : ad.children()) child->offAll(EventType::Tap);
    ad.removeFromParent();
  };
  if (banner_) takeAway(*banner_);
  if (panel_) takeAway(*panel_);
}

// The id is known only once after() returns, so the callback reads it through a shared slot. It
// drops its own id before fn runs, because fn may itself schedule more timers.
TimerId DemoAds::later(int ms, std::function<void()> fn) {
  auto id = std::make_shared<TimerId>(0);
  *id = timers_.after(ms, [this, id, fn] {
    pending_.erase(*id);
    fn();
  });
  pending_.insert(*id);
  return *id;
}

void DemoAds::deliver(AdEvent e) {
  const auto handlers = handlers_;  // a handler may subscribe another
  for (const AdHandler& h : handlers)
    if (h) h(e);
}

// The zero-delay timer keeps handlers from running inside the tap or close that caused the event.
void DemoAds::deliverSoon(AdEvent e) {
  later(0, [this, e] { deliver(e); });
}

// With failEvery 3, requests 3, 6 and 9 fail. A banner asked for before init never gets here, so
// it does not shift that count.
bool DemoAds::nextRequestFails() {
  ++requests_;
  return config_.failAll || (config_.failEvery > 0 && requests_ % config_.failEvery == 0);
}

bool DemoAds::init(const std::string&) {
  initialised_ = true;
  return true;
}

void DemoAds::subscribe(AdHandler handler) {
  handlers_.push_back(std::move(handler));
}

bool DemoAds::setVisibility(bool visible) {
  if (!initialised_) throw AdError("the ad network is not initialised");
  if (banner_) banner_->setVisible(visible);
  return true;
}

void DemoAds::showBanner(BannerSize, HAlign h, VAlign v) {
  const bool fails = !initialised_ || nextRequestFails();
  later(config_.loadDelayMs, [this, fails, h, v] {
    if (fails) return deliver(AdEvent::FailedToReceive);
    putBanner(h, v);
    deliver(AdEvent::Received);
  });
}

void DemoAds::loadInterstitial(const std::string& id, bool showWhenLoaded) {
  if (!initialised_) throw AdError("the ad network is not initialised");
  if (id.empty()) throw AdError("an interstitial needs an ad-unit id");
  const bool fails = nextRequestFails();
  later(config_.loadDelayMs, [this, fails, showWhenLoaded] {
    if (fails) return deliver(AdEvent::FailedToReceive);
    deliver(AdEvent::Received);
    if (showWhenLoaded) later(config_.presentAfterMs, [this] { present(); });
  });
}

void DemoAds::guard(DisplayObject& ad) {
  ad.on(EventType::Press, [](PointerEvent& e) { e.stopPropagation(); });
  ad.on(EventType::Release, [](PointerEvent& e) { e.stopPropagation(); });
  ad.on(EventType::Tap, [this](PointerEvent& e) {
    e.stopPropagation();
    deliverSoon(AdEvent::LeftApplication);
  });
}

void DemoAds::putBanner(HAlign h, VAlign v) {
  if (banner_) {
    banner_->offAll(EventType::Tap);
    banner_->removeFromParent();
  }
  banner_ = makeBannerStrip(h, v);
  guard(*banner_);
  stage_.addChild(banner_);
}

void DemoAds::present() {
  if (panel_) {
    // A count is enough, since each panel is built the same way and no ad-unit id is kept.
    ++waiting_;
    return;
  }
  panel_ = makeInterstitialPanel();
  guard(*panel_);
  // Stopping the tap here keeps it from reaching the panel's own listener, which would deliver
  // LeftApplication as well.
  panel_->childByName(kAdCloseName)->on(EventType::Tap, [this](PointerEvent& e) {
    e.stopPropagation();
    close();
  });
  if (config_.autoDismissAfterMs > 0)
    autoDismiss_ = later(config_.autoDismissAfterMs, [this] { close(); });
  stage_.addChild(panel_);
  deliver(AdEvent::ScreenPresented);
}

void DemoAds::close() {
  if (!panel_) return;
  if (autoDismiss_) {
    timers_.cancel(autoDismiss_);
    pending_.erase(autoDismiss_);
    autoDismiss_ = 0;
  }
  panel_->removeFromParent();
  panel_.reset();
  // A tap closes it at once; the event follows on the next timer turn, as every event does.
  deliverSoon(AdEvent::ScreenDismissed);
  // One waiter is released per close: with two waiting, the second stays counted until the first
  // has been dismissed.
  if (waiting_ > 0) {
    --waiting_;
    later(config_.presentAfterMs, [this] { present(); });
  }
}

}  // namespace pv
