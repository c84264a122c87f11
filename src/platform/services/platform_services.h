#pragma once
// The platform services of one run, as the app wires them: the ad network (always
// behind the tracing decorator, and that behind the forgiving one), push, browser and device. A
// headless engine gets the recording browser and device; a window gets the SDL ones. Destroy them
// before the engine: the demo ads use its timers and stage.

#include <iostream>
#include <memory>
#include <string>

#include "platform/core/ad_service.h"
#include "platform/core/browser.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/push_service.h"
#include "platform/services/demo_ads_config.h"

namespace pv {

struct PlatformServices {
  std::unique_ptr<AdService> ads;
  std::unique_ptr<PushService> push;
  std::unique_ptr<Browser> browser;
  std::unique_ptr<Device> device;
};

// `adsKind` is "none" (no ad network, as on every desktop) or "demo"; anything else
// throws std::invalid_argument. Refused web addresses and ad calls are reported on `log`.
std::unique_ptr<AdService> makeAdService(Engine& engine, const std::string& adsKind,
                                         const DemoAdsConfig& demo = {},
                                         std::ostream& log = std::cerr);
PlatformServices makePlatformServices(Engine& engine, const std::string& adsKind,
                                      const DemoAdsConfig& demo = {},
                                      std::ostream& log = std::cerr);

}  // namespace pv
