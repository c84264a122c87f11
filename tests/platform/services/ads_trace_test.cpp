// The ad network as the game meets it on the desktop (UnsupportedAds), and the trace
// lines the tracing decorator writes for every call and every delivered event.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/engine.h"
#include "platform/services/demo_ads.h"
#include "platform/services/platform_services.h"
#include "platform/services/tracing_ads.h"
#include "platform/services/unsupported_ads.h"

namespace pv::testing {
namespace {

using ::testing::IsEmpty;

// Runs the ad services on the engine's own clock and checks both what callers get and what is
// written to the trace. TracingAds wraps a service, passes calls and events through and writes a
// JSON line for each; the tests read those lines back from a string stream. Time moves only
// through advanceBy(), so the millisecond stamps are exact and can be compared as text.
const char* const kBanner = "ca-app-pub-3940256099942544/6300978111";
// Both ids are also spelled out in the expected trace lines, so a change here has to be made there
// too.
const char* const kInterstitial = "ca-app-pub-3940256099942544/1033173712";

// The newline at the end of the text adds no empty entry, and empty text gives an empty list.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream ss(text);
  for (std::string l; std::getline(ss, l);) out.push_back(l);
  return out;
}

TEST(UnsupportedAds, SaysNoRefusesTheGuardedCallsAndNeverDeliversAnEvent) {
  Engine engine;
  UnsupportedAds ads;
  int events = 0;
  EXPECT_FALSE(ads.supported());
  EXPECT_NO_THROW(ads.init(kBanner));
  EXPECT_NO_THROW(ads.subscribe([&](AdEvent) { ++events; }));
  EXPECT_THROW(ads.setVisibility(false), AdError);
  EXPECT_NO_THROW(ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top))
      << "the banner request is made unguarded";
  EXPECT_THROW(ads.loadInterstitial(kInterstitial, true), AdError);
  // Five minutes of engine time, far longer than the delays used for the demo ads here, so a late
  // event would have shown up.
  engine.advanceBy(300000);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(engine.stage().children().size(), 0u) << "nothing is drawn";
}

class TraceTest : public ::testing::Test {
 protected:
  // Declared before the engine, which keeps a pointer to it: members are built in this order and
  // destroyed in reverse, so the stream outlives its user.
  std::stringstream out;
  Engine engine{&out};
};

// The delays fix the stamps. The banner asked for at 5 arrives at 5 + 1000 = 1005. The
// interstitial asked for then arrives at 2005, is presented 250 later at 2255 and dismissed 2000
// after that at 4255. The last step runs to 5005, past all of them.
TEST_F(TraceTest, EveryCallKindIsTracedByteForByte) {
  DemoAdsConfig config;
  config.loadDelayMs = 1000;
  config.presentAfterMs = 250;
  config.autoDismissAfterMs = 2000;
  // The decorator owns the demo service, which in turn works with the engine's timers and stage,
  // so the engine has to outlive both.
  TracingAds ads(std::make_unique<DemoAds>(engine.timers(), engine.stage(), config),
                 engine.trace());
  std::vector<std::string> events;
  EXPECT_TRUE(ads.supported());
  ads.init(kBanner);
  ads.subscribe([&](AdEvent e) { events.push_back(adEventName(e)); });
  ads.setVisibility(false);
  engine.advanceBy(5);
  ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  engine.advanceBy(1000);
  ads.loadInterstitial(kInterstitial, true);
  engine.advanceBy(4000);

  EXPECT_EQ(
      lines(out.str()),
      (std::vector<std::string>{
          R"({"t":0,"ev":"ad","op":"supported","result":true})",
          R"({"t":0,"ev":"ad","op":"init","id":"ca-app-pub-3940256099942544/6300978111"})",
          R"({"t":0,"ev":"ad","op":"subscribe"})",
          R"({"t":0,"ev":"ad","op":"visibility","visible":false})",
          R"({"t":5,"ev":"ad","op":"banner","size":"standard","h":"left","v":"top"})",
          R"({"t":1005,"ev":"ad_event","name":"received"})",
          R"({"t":1005,"ev":"ad","op":"interstitial","id":"ca-app-pub-3940256099942544/1033173712","showWhenLoaded":true})",
          R"({"t":2005,"ev":"ad_event","name":"received"})",
          R"({"t":2255,"ev":"ad_event","name":"presented"})",
          R"({"t":4255,"ev":"ad_event","name":"dismissed"})",
      }));
  EXPECT_EQ(events, (std::vector<std::string>{"received", "received", "presented", "dismissed"}))
      << "the game's handler gets every traced event";
}

TEST_F(TraceTest, FailedAndLeftEventsAreNamed) {
  DemoAdsConfig config;
  config.loadDelayMs = 10;
  config.presentAfterMs = 0;
  // Every second request fails, counted over interstitials and banners together: the interstitial
  // below is the first and succeeds, the banner is the second and fails.
  config.failEvery = 2;
  TracingAds ads(std::make_unique<DemoAds>(engine.timers(), engine.stage(), config),
                 engine.trace());
  ads.init(kBanner);
  // With no handler to call, the events must still reach the trace.
  ads.subscribe(nullptr);
  ads.loadInterstitial(kInterstitial, true);
  engine.advanceBy(20);
  // By now the interstitial is up, as it loads after 10 ms and is presented without delay. A press
  // and release in the middle of the stage lands on it and gives the "left" event.
  engine.input().press({400, 240});
  engine.input().release({400, 240});
  ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  engine.advanceBy(20);
  std::vector<std::string> names;
  for (const auto& l : lines(out.str())) {
    // A line that is not valid JSON makes parse() throw, which fails the test as well.
    const auto j = nlohmann::json::parse(l);
    if (j["ev"] == "ad_event") names.push_back(j["name"]);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"received", "presented", "left", "failed"}));
}

// A refused call is still written as one line, with its arguments and the error's text, and the
// same AdError then goes on to the caller. The banner request does not throw, so its line has no
// error field. The clock is not moved, hence t is 0 throughout.
TEST_F(TraceTest, AnErrorIsTracedAndStillReachesTheCaller) {
  TracingAds ads(std::make_unique<UnsupportedAds>(), engine.trace());
  EXPECT_FALSE(ads.supported());
  EXPECT_THROW(ads.setVisibility(false), AdError);
  EXPECT_THROW(ads.loadInterstitial(kInterstitial, true), AdError);
  ads.showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  EXPECT_EQ(
      lines(out.str()),
      (std::vector<std::string>{
          R"({"t":0,"ev":"ad","op":"supported","result":false})",
          R"({"t":0,"ev":"ad","op":"visibility","visible":false,"error":"ads are not supported on this device"})",
          R"({"t":0,"ev":"ad","op":"interstitial","id":"ca-app-pub-3940256099942544/1033173712","showWhenLoaded":true,"error":"ads are not supported on this device"})",
          R"({"t":0,"ev":"ad","op":"banner","size":"standard","h":"left","v":"top"})",
      }));
}

TEST_F(TraceTest, TheRunsAdServiceIsTracedWhicheverKind) {
  for (const char* kind : {"none", "demo"}) {
    // Emptied for each kind, so that a line left by the previous one cannot satisfy the check.
    out.str("");
    auto ads = makeAdService(engine, kind);
    EXPECT_EQ(ads->supported(), std::string(kind) == "demo");
    EXPECT_THAT(out.str(), ::testing::HasSubstr(R"("ev":"ad","op":"supported")")) << kind;
  }
  // An unknown kind is an error and does not fall back to "none".
  EXPECT_THROW(makeAdService(engine, "admob"), std::invalid_argument);
}

}  // namespace
}  // namespace pv::testing
