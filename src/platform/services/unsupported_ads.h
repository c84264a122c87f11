#pragma once
// The desktop's ad network: there is none. supported() is false, so the game never
// initialises it and never subscribes. The calls the game may still make behave as the
// real network does before it is initialised: setVisibility and loadInterstitial throw
// AdError; init, subscribe and showBanner do nothing (the banner request must not throw).
// No event is ever delivered.

#include "platform/core/ad_service.h"

namespace pv {

class UnsupportedAds : public AdService {
 public:
  bool supported() override { return false; }
  bool init(const std::string&) override { return true; }
  void subscribe(AdHandler) override {}
  bool setVisibility(bool) override { throw AdError("ads are not supported on this device"); }
  void showBanner(BannerSize, HAlign, VAlign) override {}
  void loadInterstitial(const std::string&, bool) override {
    throw AdError("ads are not supported on this device");
  }
};

}  // namespace pv
