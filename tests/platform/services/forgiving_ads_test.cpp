// The ad service the game holds: a refused call is a no, said in one line on the log
// (the tracing service inside has traced it with its error), and the game goes on; on a
// device without an ad network the refusals are expected and only traced.

#include "platform/services/forgiving_ads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/tracing_ads.h"
#include "platform/services/unsupported_ads.h"

namespace pv::testing {
namespace {

const char* const kId = "ca-app-pub-3940256099942544/1033173712";

// A network that is there and refuses what it is told to.
class RefusingAds : public AdService {
 public:
  bool supported() override { return true; }
  bool init(const std::string&) override { return refuse("network down"); }
  void subscribe(AdHandler) override { refuse("no events today"); }
  bool setVisibility(bool) override { return refuse("no banner up"); }
  void showBanner(BannerSize, HAlign, VAlign) override { refuse("no fill"); }
  void loadInterstitial(const std::string&, bool) override { refuse("no fill"); }

 private:
  static bool refuse(const char* why) { throw AdError(why); }
};

size_t linesOf(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ForgivingAds, EveryRefusedCallIsANoInOneLineAndOneTraceLine) {
  std::ostringstream trace, log;
  Engine engine(&trace);
  ForgivingAds ads(std::make_unique<TracingAds>(std::make_unique<RefusingAds>(), engine.trace()),
                   log);
  EXPECT_TRUE(ads.supported());
  EXPECT_FALSE(ads.init(kId));
  EXPECT_NO_THROW(ads.subscribe([](AdEvent) {}));
  EXPECT_FALSE(ads.setVisibility(false));
  EXPECT_NO_THROW(ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top));
  EXPECT_NO_THROW(ads.loadInterstitial(kId, true));
  EXPECT_EQ(log.str(),
            "plumvale: the ad service refused init: network down\n"
            "plumvale: the ad service refused subscribe: no events today\n"
            "plumvale: the ad service refused visibility: no banner up\n"
            "plumvale: the ad service refused banner: no fill\n"
            "plumvale: the ad service refused interstitial: no fill\n");
  // One trace line a call: the supported question and the five refusals with their errors.
  EXPECT_EQ(linesOf(trace.str()), 6u);
  std::istringstream lines(trace.str());
  std::string line;
  std::getline(lines, line);
  while (std::getline(lines, line))
    EXPECT_EQ(nlohmann::json::parse(line).count("error"), 1u) << line;
}

TEST(ForgivingAds, WithoutANetworkARefusalIsOnlyTraced) {
  std::ostringstream trace, log;
  Engine engine(&trace);
  ForgivingAds ads(std::make_unique<TracingAds>(std::make_unique<UnsupportedAds>(), engine.trace()),
                   log);
  EXPECT_FALSE(ads.supported());
  EXPECT_FALSE(ads.setVisibility(false));
  EXPECT_NO_THROW(ads.loadInterstitial(kId, true));
  EXPECT_EQ(log.str(), "");
  EXPECT_NE(trace.str().find(R"("op":"visibility","visible":false,"error":)"), std::string::npos);
  EXPECT_NE(trace.str().find(R"("op":"interstitial",)"), std::string::npos);
}

TEST(ForgivingAds, CallsThatGoThroughAnswerYesAndSayNothing) {
  std::ostringstream log;
  // Answers as a working network does.
  class WorkingAds : public AdService {
   public:
    bool supported() override { return true; }
    bool init(const std::string&) override { return true; }
    void subscribe(AdHandler) override {}
    bool setVisibility(bool) override { return true; }
    void showBanner(BannerSize, HAlign, VAlign) override {}
    void loadInterstitial(const std::string&, bool) override {}
  };
  ForgivingAds ads(std::make_unique<WorkingAds>(), log);
  EXPECT_TRUE(ads.supported());
  EXPECT_TRUE(ads.init(kId));
  EXPECT_TRUE(ads.setVisibility(true));
  ads.loadInterstitial(kId, true);
  EXPECT_EQ(log.str(), "");
}

}  // namespace
}  // namespace pv::testing
