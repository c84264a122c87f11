#pragma once
// The ad service as the game holds it, around the tracing one: no fault of the ad
// network may stop the game. A call refused with AdError is answered as a no (false) and
// said in one line on `log` ("plumvale: the ad service refused OP: what"); the tracing
// service inside has written its trace line with the error already. On a device that
// said it has no ad network at all, a refusal is the answer expected there: traced, not
// said on `log`.

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/core/ad_service.h"

namespace pv {

class ForgivingAds : public AdService {
 public:
  ForgivingAds(std::unique_ptr<AdService> inner, std::ostream& log)
      : inner_(std::move(inner)), log_(log) {}

  AdService& inner() { return *inner_; }

  bool supported() override;
  bool init(const std::string& bannerId) override;
  void subscribe(AdHandler handler) override;
  bool setVisibility(bool visible) override;
  void showBanner(BannerSize size, HAlign h, VAlign v) override;
  void loadInterstitial(const std::string& id, bool showWhenLoaded) override;

 private:
  // Runs `call`; true when it went through, false (and reported) when it was refused.
  template <class Call>
  bool forgiven(const char* op, Call call);

  std::unique_ptr<AdService> inner_;
  std::ostream& log_;
  bool noNetwork_ = false;  // supported() answered false
};

}  // namespace pv
