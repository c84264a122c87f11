#pragma once
// A local stand-in for the ad network (--ads demo), so the game's ad overlay can be seen
// and tested on the desktop. It is supported and behaves like the network as the game
// uses it, on the engine's timers:
//   - init must come first: before it, setVisibility and loadInterstitial throw AdError
//     and a banner request fails.
//   - A request "loads" for loadDelayMs, then delivers "received", or "failed" when the
//     config makes it fail (every failEvery-th request, or all).
//   - An interstitial shown when loaded is presented presentAfterMs after "received": the
//     panel "adPanel" goes on top of the stage and "presented" is delivered. A tap on its
//     close button "adClose" takes it away and delivers "dismissed"; with
//     autoDismissAfterMs it also goes by itself after that long. One full-screen ad is up
//     at a time: an interstitial due while another is up waits for its dismissal, then
//     is presented presentAfterMs later.
//   - A tap on the panel elsewhere, or on the banner, delivers "left" (the player would
//     have followed the ad); nothing is opened and the ad stays.
//   - A received banner shows the strip "adBanner" at the asked edges, replacing the one
//     before. setVisibility hides or shows the strip that is up; a new banner request
//     shows its strip, as the banner was asked for.
// Taps on the ads never reach the game below them.

#include <memory>
#include <set>
#include <vector>

#include "platform/core/ad_service.h"
#include "platform/core/display_object.h"
#include "platform/core/timers.h"
#include "platform/services/demo_ads_config.h"

namespace pv {

class DemoAds : public AdService {
 public:
  // The ads are drawn on `stage`; events come through `timers`. Both belong to the
  // engine, which must outlive this object.
  DemoAds(Timers& timers, DisplayObject& stage, DemoAdsConfig config = {});
  ~DemoAds() override;  // takes its ads off the stage and cancels what is pending

  bool supported() override { return true; }
  bool init(const std::string& bannerId) override;
  void subscribe(AdHandler handler) override;
  bool setVisibility(bool visible) override;
  void showBanner(BannerSize size, HAlign h, VAlign v) override;
  void loadInterstitial(const std::string& id, bool showWhenLoaded) override;

 private:
  TimerId later(int ms, std::function<void()> fn);
  void deliver(AdEvent e);
  void deliverSoon(AdEvent e);
  bool nextRequestFails();
  void present();
  void close();
  void putBanner(HAlign h, VAlign v);
  // Press, release and tap on an ad stay with the ad; a tap delivers "left".
  void guard(DisplayObject& ad);

  Timers& timers_;
  DisplayObject& stage_;
  DemoAdsConfig config_;
  bool initialised_ = false;
  long requests_ = 0;
  std::vector<AdHandler> handlers_;
  std::set<TimerId> pending_;
  std::shared_ptr<DisplayObject> banner_;
  std::shared_ptr<DisplayObject> panel_;  // the interstitial up, if any
  TimerId autoDismiss_ = 0;
  int waiting_ = 0;  // interstitials loaded to be shown while one is up
};

}  // namespace pv
