#pragma once
// How the demo ad network behaves: its delays and which requests fail.

#include <stdexcept>
#include <string>

namespace pv {

struct DemoAdsConfig {
  int loadDelayMs = 1000;      // request to "received" (or "failed"), banners and interstitials
  int presentAfterMs = 250;    // "received" to "presented", for an interstitial shown when loaded
  int autoDismissAfterMs = 0;  // "presented" to "dismissed" by itself; 0: until closed by a tap
  int failEvery = 0;           // every Nth request fails, banners and interstitials counted
                               // together; 0: none
  bool failAll = false;        // every request fails
};

// Reads "load=1000,present=250,dismiss=3000,fail-every=3,fail-all" (any subset, any order;
// "" keeps the defaults). A bad item throws std::invalid_argument naming it.
DemoAdsConfig parseDemoAdsConfig(const std::string& text);

}  // namespace pv
