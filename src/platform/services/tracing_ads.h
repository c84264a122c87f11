#pragma once
// Wraps any ad backend and writes every call and every delivered event to the trace:
//   {"ev":"ad","op":"supported","result":false}
//   {"ev":"ad","op":"init","id":"ca-app-pub-..."}
//   {"ev":"ad","op":"subscribe"}
//   {"ev":"ad","op":"visibility","visible":false}
//   {"ev":"ad","op":"banner","size":"standard","h":"left","v":"top"}
//   {"ev":"ad","op":"interstitial","id":"ca-app-pub-...","showWhenLoaded":true}
//   {"ev":"ad_event","name":"failed"|"received"|"presented"|"dismissed"|"left"}
// A call that throws AdError is traced with "error":"<what>" and the error goes on to
// the caller (ForgivingAds, in the game). init and setVisibility trace no result: they
// answer true or throw. Call lines are written when the call returns (events come later anyway).

#include <memory>

#include "platform/core/ad_service.h"
#include "platform/core/trace.h"

namespace pv {

class TracingAds : public AdService {
 public:
  TracingAds(std::unique_ptr<AdService> inner, Trace& trace)
      : inner_(std::move(inner)), trace_(trace) {}

  AdService& inner() { return *inner_; }

  bool supported() override;
  bool init(const std::string& bannerId) override;
  void subscribe(AdHandler handler) override;
  bool setVisibility(bool visible) override;
  void showBanner(BannerSize size, HAlign h, VAlign v) override;
  void loadInterstitial(const std::string& id, bool showWhenLoaded) override;

 private:
  template <class Call>
  auto traced(TraceEvent fields, Call call);

  std::unique_ptr<AdService> inner_;
  Trace& trace_;
};

}  // namespace pv
