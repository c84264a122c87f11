/*
 * Forwards each ad call to the wrapped backend and writes one trace line when it returns or throws
 * AdError. The methods hand traced() their fields and a lambda, and subscribe also wraps the
 * handler so that events are traced on their way out.
 */
#include "platform/services/tracing_ads.h"

#include <type_traits>

namespace pv {

template <class Call>
auto TracingAds::traced(TraceEvent fields, Call call) {
  try {
    // The lambda's return type decides whether a result is traced: supported() returns its value,
    // while init and setVisibility assign to a local inside a void lambda and so add no "result".
    if constexpr (std::is_void_v<decltype(call())>) {
      call();
      trace_.emit("ad", fields);
    } else {
      auto result = call();
      fields["result"] = result;
      trace_.emit("ad", fields);
      return result;
    }
  } catch (const AdError& e) {
    fields["error"] = e.what();
    trace_.emit("ad", fields);
    throw;
  }
}

bool TracingAds::supported() {
  return traced({{"op", "supported"}}, [&] { return inner_->supported(); });
}

bool TracingAds::init(const std::string& bannerId) {
  bool started = false;
  traced({{"op", "init"}, {"id", bannerId}}, [&] { started = inner_->init(bannerId); });
  return started;
}

void TracingAds::subscribe(AdHandler handler) {
  traced({{"op", "subscribe"}}, [&] {
    // The event is traced before the handler runs, so its line precedes those of calls the handler
    // makes, and an empty handler still leaves a trace.
    inner_->subscribe([this, handler](AdEvent e) {
      trace_.emit("ad_event", {{"name", adEventName(e)}});
      if (handler) handler(e);
    });
  });
}

bool TracingAds::setVisibility(bool visible) {
  bool done = false;
  traced({{"op", "visibility"}, {"visible", visible}},
         [&] { done = inner_->setVisibility(visible); });
  return done;
}

void TracingAds::showBanner(BannerSize size, HAlign h, VAlign v) {
  traced({{"op", "banner"},
          {"size", bannerSizeName(size)},
          {"h", hAlignName(h)},
          {"v", vAlignName(v)}},
         [&] { inner_->showBanner(size, h, v); });
}

void TracingAds::loadInterstitial(const std::string& id, bool showWhenLoaded) {
  traced({{"op", "interstitial"}, {"id", id}, {"showWhenLoaded", showWhenLoaded}},
         [&] { inner_->loadInterstitial(id, showWhenLoaded); });
}

}  // namespace pv
