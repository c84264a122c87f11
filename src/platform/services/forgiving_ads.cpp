/*
 * Passes each ad call to the wrapped service and turns an AdError into a plain no. The methods run
 * through forgiven() and bring results back in locals that start as false, so a refusal and an
 * inner false look alike to the caller. What supported() answers decides whether later refusals
 * are logged.
 */
#include "platform/services/forgiving_ads.h"

#include <ostream>

namespace pv {

template <class Call>
bool ForgivingAds::forgiven(const char* op, Call call) {
  try {
    call();
    return true;
  } catch (const AdError& e) {
    if (!noNetwork_) log_ << "plumvale: the ad service refused " << op << ": " << e.what() << "\n";
    return false;
  }
}

bool ForgivingAds::supported() {
  bool yes = false;
  forgiven("supported", [&] { yes = inner_->supported(); });
  // Set after the call, so a first supported() that is refused still gets its log line.
  noNetwork_ = !yes;
  return yes;
}

bool ForgivingAds::init(const std::string& bannerId) {
  bool started = false;
  forgiven("init", [&] { started = inner_->init(bannerId); });
  return started;
}

void ForgivingAds::subscribe(AdHandler handler) {
  forgiven("subscribe", [&] { inner_->subscribe(std::move(handler)); });
}

bool ForgivingAds::setVisibility(bool visible) {
  bool done = false;
  forgiven("visibility", [&] { done = inner_->setVisibility(visible); });
  return done;
}

void ForgivingAds::showBanner(BannerSize size, HAlign h, VAlign v) {
  forgiven("banner", [&] { inner_->showBanner(size, h, v); });
}

void ForgivingAds::loadInterstitial(const std::string& id, bool showWhenLoaded) {
  forgiven("interstitial", [&] { inner_->loadInterstitial(id, showWhenLoaded); });
}

}  // namespace pv
