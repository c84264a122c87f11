#pragma once
// The ad network as the game sees it: a banner, full-screen interstitials and five
// events. Backends live in platform/services: UnsupportedAds (the desktop has no ad
// network), DemoAds (a local simulation), TracingAds (records every call and event) and
// ForgivingAds (reports a refused call and carries on), which the game holds.
//
// Events are always delivered later, on the engine's single thread (through its timers),
// never from inside the call that caused them. The handlers are not told whether an
// event concerns a banner or an interstitial.
//
// Event names, as the trace writes them ({"ev":"ad_event","name":...}):
//   "failed"     an ad failed to load
//   "received"   an ad was received
//   "presented"  a full-screen ad was presented
//   "dismissed"  a full-screen ad was dismissed
//   "left"       the user left the application through an ad

#include <functional>
#include <stdexcept>
#include <string>

namespace pv {

// A call the ad network refuses. ForgivingAds reports it and the game carries on.
class AdError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class AdEvent { FailedToReceive, Received, ScreenPresented, ScreenDismissed, LeftApplication };

inline const char* adEventName(AdEvent e) {
  static const char* const names[] = {"failed", "received", "presented", "dismissed", "left"};
  return names[static_cast<int>(e)];
}

enum class BannerSize { Standard };  // 320 x 50
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

inline const char* bannerSizeName(BannerSize) {
  return "standard";
}
inline const char* hAlignName(HAlign a) {
  static const char* const names[] = {"left", "center", "right"};
  return names[static_cast<int>(a)];
}
inline const char* vAlignName(VAlign a) {
  static const char* const names[] = {"top", "center", "bottom"};
  return names[static_cast<int>(a)];
}

using AdHandler = std::function<void(AdEvent)>;

class AdService {
 public:
  virtual ~AdService() = default;

  // Does this device have the ad network at all?
  virtual bool supported() = 0;
  // Starts the network with the banner's ad-unit id. Called once, only where supported.
  // True when it started; a backend may throw AdError instead.
  virtual bool init(const std::string& bannerId) = 0;
  // Adds a handler for all five events.
  virtual void subscribe(AdHandler handler) = 0;
  // Shows or hides the ads on screen. True when done; a backend may throw AdError instead.
  virtual bool setVisibility(bool visible) = 0;
  // Requests a banner placed at the given edges. Never throws: the game calls it unguarded.
  virtual void showBanner(BannerSize size, HAlign h, VAlign v) = 0;
  // Requests an interstitial of the ad unit `id`, presented as soon as it has loaded when
  // `showWhenLoaded`. May throw AdError.
  virtual void loadInterstitial(const std::string& id, bool showWhenLoaded) = 0;
};

}  // namespace pv
