#pragma once
// The root's advertising: the service started where the device has it, the ads hidden
// at the intro, a banner from the play page on and interstitials 5 s after it and every
// 220 s, and the overlay `gameMc1` that each request and each ad event moves between its
// looks. The service it is given never throws (ForgivingAds): a refused call is a no.

#include <memory>

#include "platform/core/ad_service.h"
#include "platform/core/timers.h"

namespace pv {

class Clip;
class Settings;

class AdSchedule {
 public:
  // `root` holds the overlay and the timers; all three outlive this.
  AdSchedule(Clip& root, AdService& ads, const Settings& settings);

  // Starts the service and listens to its events, where the device has one.
  void start();
  // The intro's `toggleAdVisibility`: flips the visibility asked for; a refusal undoes it.
  void toggleVisibility();
  // The play page's `bannerAd`: the banner now, the interstitials on their timers.
  void startOnPlayPage();
  // `ad`: an interstitial where the device has the service, else nothing.
  void requestInterstitial();
  // `showAdTopLeft`: a standard banner at the top left.
  void showBanner();

  // `adIsVisible`: the visibility last asked for and not refused.
  bool adsVisible() const { return adIsVisible_; }

 private:
  void showInterstitial();  // `showInterstitialAd`
  void onEvent(AdEvent e);
  void hideOverlayAtLastLook();  // `onFailedReceiveAd`, `onScreenDismissed`
  void hideOverlay();            // `onReceiveAd`
  void presentOverlay();         // `onScreenPresented`
  std::shared_ptr<Clip> overlay() const;

  Clip& root_;
  AdService& ads_;
  const Settings& settings_;
  bool adIsVisible_ = true;
  TimerId id_ = 0;  // the repeating interstitial timer
};

}  // namespace pv
