/*
 * Builds the services of one run from the engine and the chosen ad kind. The ad backend is wrapped
 * twice, while push is the recording one in every run. Browser and device depend on whether the
 * engine is headless, and all of them write to the engine's one trace.
 */
#include "platform/services/platform_services.h"

#include <stdexcept>

#include "platform/services/demo_ads.h"
#include "platform/services/forgiving_ads.h"
#include "platform/services/recording_browser.h"
#include "platform/services/recording_device.h"
#include "platform/services/recording_push.h"
#include "platform/services/sdl_browser.h"
#include "platform/services/sdl_device.h"
#include "platform/services/tracing_ads.h"
#include "platform/services/unsupported_ads.h"

namespace pv {

std::unique_ptr<AdService> makeAdService(Engine& engine, const std::string& adsKind,
                                         const DemoAdsConfig& demo, std::ostream& log) {
  std::unique_ptr<AdService> backend;
  if (adsKind == "none")
    backend = std::make_unique<UnsupportedAds>();
  else if (adsKind == "demo")
    backend = std::make_unique<DemoAds>(engine.timers(), engine.stage(), demo);
  else
    throw std::invalid_argument("ads: \"" + adsKind + "\" is not none or demo");
  // The order matters: tracing sits inside, so it sees an AdError and writes it before the outer
  // layer swallows it. The other way round, the trace would show refused calls as successful.
  return std::make_unique<ForgivingAds>(
      std::make_unique<TracingAds>(std::move(backend), engine.trace()), log);
}

PlatformServices makePlatformServices(Engine& engine, const std::string& adsKind,
                                      const DemoAdsConfig& demo, std::ostream& log) {
  PlatformServices s;
  // Made first, so an unknown adsKind throws before the other services exist.
  s.ads = makeAdService(engine, adsKind, demo, log);
  s.push = std::make_unique<RecordingPush>(engine.trace());
  if (engine.headless()) {
    s.browser = std::make_unique<RecordingBrowser>(engine.trace(), log);
    s.device = std::make_unique<RecordingDevice>(engine.trace());
  } else {
    s.browser = std::make_unique<SdlBrowser>(engine.trace(), log);
    s.device = std::make_unique<SdlDevice>(engine.trace());
  }
  return s;
}

}  // namespace pv
