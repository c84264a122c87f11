// The demo ad network on a headless engine: events at the configured times, always
// later than the call, the placeholder on the stage while an interstitial is up, the
// banner strip, failures, and the close button.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object_path.h"
#include "platform/services/ad_placeholder.h"
#include "platform/services/demo_ads.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the demo ad network against a headless engine and records each event it delivers together
// with the engine time of delivery. The fixture's make builds the network on the engine's timers
// and stage and subscribes a recorder; a test then makes requests, moves time with advanceBy and
// compares the recorded list to the millisecond. What is visible is checked separately, by looking
// up the placeholder and the banner strip by name on the stage. Two tables follow the same pattern
// for configured failures and for the text form of the configuration, which needs no engine.
struct Seen {
  std::string name;
  int64_t ms;
  bool operator==(const Seen& o) const { return name == o.name && ms == o.ms; }
};

// Lets gtest and gmock print a mismatch as name@ms, for example received@1040, instead of raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << s.name << "@" << s.ms;
}

class DemoAdsTest : public ::testing::Test {
 protected:
  // Declared before ads, as is seen: members are destroyed in reverse order, so the network goes
  // first, while the timers and stage it was built on and the list its subscriber fills still
  // exist.
  Engine engine;
  std::vector<Seen> seen;
  std::unique_ptr<DemoAds> ads;

  // Pass initialise as false to test requests made before init. The recorder is subscribed last,
  // so seen holds only what is delivered after make.
  void make(DemoAdsConfig config, bool initialise = true) {
    ads = std::make_unique<DemoAds>(engine.timers(), engine.stage(), config);
    if (initialise) ads->init("ca-app-pub-3940256099942544/6300978111");
    ads->subscribe([this](AdEvent e) { seen.push_back({adEventName(e), engine.clock().nowMs()}); });
  }

  // All three are in milliseconds, and the failure settings keep their defaults. With dismiss at 0
  // an interstitial stays up until its close button is tapped.
  static DemoAdsConfig timed(int load, int present, int dismiss) {
    DemoAdsConfig c;
    c.loadDelayMs = load;
    c.presentAfterMs = present;
    c.autoDismissAfterMs = dismiss;
    return c;
  }

  std::shared_ptr<DisplayObject> onStage(const char* name) {
    return engine.stage().childByName(name);
  }

  // Press and release happen at the same engine time, so changes made by the tap itself can be
  // checked at once, while the events it causes need a further advanceBy.
  void tap(Point p) {
    engine.input().press(p);
    engine.input().release(p);
  }
};

TEST_F(DemoAdsTest, AGoodInterstitialIsReceivedPresentedAndDismissedOnTime) {
  make(timed(1000, 250, 3000));
  engine.advanceBy(40);
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);

  // One millisecond short of load plus present delay (1000 + 250). The request was made at 40, so
  // the clock now stands at 1289 and the ad is due at 1290.
  engine.advanceBy(1249);
  EXPECT_EQ(onStage(kAdPanelName), nullptr) << "not presented before its time";
  engine.advanceBy(1);
  EXPECT_NE(onStage(kAdPanelName), nullptr) << "on the stage while presented";
  EXPECT_EQ(engine.stage().children().back(), onStage(kAdPanelName)) << "on top of everything";

  // Far beyond the automatic dismissal, which is counted from the presentation: 1290 + 3000 =
  // 4290. A second dismissal or a leftover timer would show up in the checks below.
  engine.advanceBy(10000);
  EXPECT_EQ(onStage(kAdPanelName), nullptr) << "gone after the dismissal";
  EXPECT_THAT(
      seen, ElementsAre(Seen{"received", 1040}, Seen{"presented", 1290}, Seen{"dismissed", 4290}));
  EXPECT_EQ(engine.timers().size(), 0u);
}

TEST_F(DemoAdsTest, EventsComeLaterThanTheCallEvenWithNoDelay) {
  make(timed(0, 0, 0));
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  EXPECT_THAT(seen, IsEmpty());
  EXPECT_EQ(onStage(kAdPanelName), nullptr);
  // Advancing by nothing still runs timers that are already due, including the presentation that
  // follows a load. Both loads are reported before it, although the interstitial was requested
  // ahead of the banner.
  engine.advanceBy(0);
  EXPECT_THAT(seen, ElementsAre(Seen{"received", 0}, Seen{"received", 0}, Seen{"presented", 0}));
}

TEST_F(DemoAdsTest, WithoutShowWhenLoadedTheAdIsOnlyReceived) {
  make(timed(500, 100, 0));
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", false);
  // Well past 500 + 100, when a presentation would have come if one had been scheduled.
  engine.advanceBy(5000);
  EXPECT_THAT(seen, ElementsAre(Seen{"received", 500}));
  EXPECT_EQ(onStage(kAdPanelName), nullptr);
}

TEST_F(DemoAdsTest, TheCloseButtonDismissesAtOnceAndTheTimerDoesNotFireAgain) {
  make(timed(100, 100, 3000));
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  // Stops at 1000, between the presentation at 200 and the automatic dismissal due at 3200, so the
  // tap is what closes the ad.
  engine.advanceBy(1000);
  ASSERT_NE(onStage(kAdPanelName), nullptr);

  tap({740, 60});  // the close button's centre
  EXPECT_EQ(onStage(kAdPanelName), nullptr) << "taken away by the tap itself";
  EXPECT_THAT(seen, ElementsAre(Seen{"received", 100}, Seen{"presented", 200}))
      << "dismissed is delivered on the next timer turn, not inside the tap";
  // Delivers the pending dismissal, stamped 1000 because it was due at the moment of the tap, then
  // runs past 3200, where an uncancelled timer would add a second one.
  engine.advanceBy(10000);
  EXPECT_THAT(seen,
              ElementsAre(Seen{"received", 100}, Seen{"presented", 200}, Seen{"dismissed", 1000}));
}

TEST_F(DemoAdsTest, TheAdCoversTheGameAndATapOnItLeavesTheApplication) {
  make(timed(0, 0, 0));
  int gameTaps = 0;
  // Listens on the stage itself, the parent of the ad panel, so the count also rises if the panel
  // lets a tap travel up to its parent.
  engine.stage().on(EventType::Tap, [&](PointerEvent&) { ++gameTaps; });
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  engine.advanceBy(10);

  // The middle of the 800 by 480 stage, away from the close button. The clock stands at 10, which
  // is the time the left event carries.
  tap({400, 240});
  engine.advanceBy(10);
  EXPECT_EQ(gameTaps, 0) << "the game below the ad must not see the tap";
  EXPECT_NE(onStage(kAdPanelName), nullptr) << "following the ad leaves it up";
  EXPECT_THAT(seen, ElementsAre(Seen{"received", 0}, Seen{"presented", 0}, Seen{"left", 10}));
}

TEST_F(DemoAdsTest, ASecondInterstitialWaitsForTheFirstToBeDismissed) {
  // The first ad is received at 100 and presented at 120. The second, requested at 50, is received
  // at 150 and would be due at 170, but the first is still up with no automatic dismissal.
  make(timed(100, 20, 0));
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  engine.advanceBy(50);
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  engine.advanceBy(200);
  // Through the object path, as a script's "tap adClose" does.
  auto tapClose = [&] {
    auto close = findPath(engine.stage(), kAdCloseName);
    // A failed ASSERT returns from this lambda only, so the test itself would carry on with its
    // later checks.
    ASSERT_NE(close, nullptr);
    auto at = pointOn(engine.input(), *close);
    ASSERT_TRUE(at.has_value());
    tap(*at);
  };
  int panels = 0;
  for (const auto& c : engine.stage().children()) panels += c->name() == kAdPanelName;
  EXPECT_EQ(panels, 1) << "one full-screen ad at a time";
  tapClose();
  // The present delay of 20 starts afresh at the dismissal at 250, so at 269 the second ad is
  // still not up; it appears at 270.
  engine.advanceBy(19);
  EXPECT_EQ(onStage(kAdPanelName), nullptr);
  // Brings the clock to 300, the time expected on the second dismissal.
  engine.advanceBy(31);
  ASSERT_NE(onStage(kAdPanelName), nullptr) << "the second follows the first";
  tapClose();
  engine.advanceBy(1000);
  EXPECT_EQ(onStage(kAdPanelName), nullptr);
  EXPECT_THAT(seen,
              ElementsAre(Seen{"received", 100}, Seen{"presented", 120}, Seen{"received", 150},
                          Seen{"dismissed", 250}, Seen{"presented", 270}, Seen{"dismissed", 300}));
}

// One failure setup and what it does to four requests in a row. A failEvery of 0 means no periodic
// failures; failAll fails each request whatever the count.
struct FailCase {
  const char* what;
  int failEvery;
  bool failAll;
  std::vector<std::string> outcomes;  // first event of requests 1 to 4
};

void PrintTo(const FailCase& c, std::ostream* os) {
  *os << c.what;
}

class DemoAdsFailures : public DemoAdsTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DemoAdsFailures, RequestsFailAsConfigured) {
  DemoAdsConfig c = timed(100, 0, 0);
  c.failEvery = GetParam().failEvery;
  c.failAll = GetParam().failAll;
  make(c);
  std::vector<std::string> outcomes;
  // Banners and interstitials count as requests alike; each gets its own second.
  for (int i = 0; i < 4; ++i) {
    // Drops the events of the previous round, including the dismissal caused by its closing tap,
    // so the front of the list belongs to this request.
    seen.clear();
    if (i % 2)
      ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
    else
      ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
    // Past the load delay of 100. With a present delay of 0 an interstitial has been received and
    // presented by now, and received is the first of the two.
    engine.advanceBy(150);
    ASSERT_FALSE(seen.empty());
    outcomes.push_back(seen.front().name);
    if (outcomes.back() == "failed") {
      EXPECT_EQ(seen.size(), 1u) << "a failed request brings nothing more";
      EXPECT_EQ(onStage(kAdPanelName), nullptr);
    }
    // Closes the interstitial if one is up, since otherwise the next one would wait behind it. The
    // 850 that follow complete the 150 above to a full second per request.
    tap({740, 60});
    engine.advanceBy(850);
  }
  EXPECT_EQ(outcomes, GetParam().outcomes);
}

// The count runs over both kinds of ad: every second hits requests 2 and 4, both banners, while
// every third hits request 3, an interstitial.
INSTANTIATE_TEST_SUITE_P(
    Table, DemoAdsFailures,
    ::testing::Values(
        FailCase{"none", 0, false, {"received", "received", "received", "received"}},
        FailCase{"every second", 2, false, {"received", "failed", "received", "failed"}},
        FailCase{"every third", 3, false, {"received", "received", "failed", "received"}},
        FailCase{"all", 0, true, {"failed", "failed", "failed", "failed"}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // gtest accepts only letters, digits and underscores in the name of a parameterised test, so
      // "every second" becomes every_second.
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST_F(DemoAdsTest, ABannerIsReceivedAndShownAtTheTopLeft) {
  make(timed(300, 0, 0));
  ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  engine.advanceBy(299);
  EXPECT_EQ(onStage(kAdBannerName), nullptr);
  engine.advanceBy(1);
  EXPECT_THAT(seen, ElementsAre(Seen{"received", 300}));
  auto strip = onStage(kAdBannerName);
  ASSERT_NE(strip, nullptr);
  const Rect b = strip->bounds();
  EXPECT_NEAR(b.x, 0, 1.5);
  EXPECT_NEAR(b.y, 0, 1.5);
  EXPECT_NEAR(b.width, 320, 3);
  EXPECT_NEAR(b.height, 50, 3);

  // The strip found above is checked again without a new lookup: hiding changes the same object
  // and does not replace it.
  ads->setVisibility(false);
  EXPECT_FALSE(strip->visible());
  ads->setVisibility(true);
  EXPECT_TRUE(strip->visible());
}

TEST_F(DemoAdsTest, ANewBannerReplacesTheOldOneAtItsEdges) {
  make(timed(10, 0, 0));
  ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  engine.advanceBy(20);
  // Hidden on purpose before the second request, so the visibility check below proves that a new
  // banner does not inherit the hidden state.
  ads->setVisibility(false);
  ads->showBanner(BannerSize::Standard, HAlign::Right, VAlign::Bottom);
  engine.advanceBy(20);
  int strips = 0;
  for (const auto& c : engine.stage().children()) strips += c->name() == kAdBannerName;
  EXPECT_EQ(strips, 1);
  auto strip = onStage(kAdBannerName);
  EXPECT_TRUE(strip->visible()) << "a banner asked for is shown";
  // The strip's origin is its top left corner, so right and bottom alignment give 480 and 430 on
  // the 800 by 480 stage.
  EXPECT_DOUBLE_EQ(strip->x(), 800 - 320);
  EXPECT_DOUBLE_EQ(strip->y(), 480 - 50);
}

TEST_F(DemoAdsTest, BeforeInitRequestsAreRefusedOrFail) {
  make(timed(100, 0, 0), false);
  EXPECT_THROW(ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true), AdError);
  EXPECT_THROW(ads->setVisibility(false), AdError);
  // Unlike the two calls above, a banner request before init is accepted and reports its failure
  // as an event after the load delay, at 100.
  EXPECT_NO_THROW(ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top));
  engine.advanceBy(1000);
  EXPECT_THAT(seen, ElementsAre(Seen{"failed", 100}));
  EXPECT_EQ(onStage(kAdBannerName), nullptr);
}

TEST_F(DemoAdsTest, AnInterstitialWithoutAnIdIsRefused) {
  make(timed(100, 0, 0));
  EXPECT_THROW(ads->loadInterstitial("", true), AdError);
  // A refused request must leave nothing scheduled: there is no event after the load delay, not
  // even a failed one.
  engine.advanceBy(1000);
  EXPECT_THAT(seen, IsEmpty());
}

TEST_F(DemoAdsTest, GoingAwayTakesTheAdsOffTheStageAndCancelsWhatIsPending) {
  make(timed(100, 0, 0));
  ads->showBanner(BannerSize::Standard, HAlign::Left, VAlign::Top);
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  engine.advanceBy(150);
  // Due at 250 and therefore still pending when the network is destroyed at 150, with the banner
  // and the first interstitial on the stage.
  ads->loadInterstitial("ca-app-pub-3940256099942544/1033173712", true);
  ASSERT_NE(onStage(kAdBannerName), nullptr);
  ASSERT_NE(onStage(kAdPanelName), nullptr);
  ads.reset();
  EXPECT_EQ(onStage(kAdBannerName), nullptr);
  EXPECT_EQ(onStage(kAdPanelName), nullptr);
  EXPECT_EQ(engine.timers().size(), 0u);
  // Forgets the events of the first 150 ms, so that anything found afterwards was delivered after
  // the destruction.
  seen.clear();
  engine.advanceBy(1000);
  EXPECT_THAT(seen, IsEmpty());
}

// For a rejected text only error counts and the numbers are fillers. For an accepted one, items
// the text leaves out must hold their defaults, such as a present delay of 250 in the fail-all
// row.
struct ConfigCase {
  const char* text;
  int load, present, dismiss, failEvery;
  bool failAll;
  const char* error;  // nullptr: accepted
};

void PrintTo(const ConfigCase& c, std::ostream* os) {
  *os << "\"" << c.text << "\"";
}

class DemoAdsConfigText : public ::testing::TestWithParam<ConfigCase> {};

TEST_P(DemoAdsConfigText, ReadsOrNamesTheBadItem) {
  const ConfigCase& c = GetParam();
  if (c.error) {
    try {
      parseDemoAdsConfig(c.text);
      FAIL() << c.text << " was accepted";
    } catch (const std::invalid_argument& e) {
      // Matches a part of the message, so the parser may put other words around the quoted item.
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.error));
    }
    return;
  }
  const DemoAdsConfig got = parseDemoAdsConfig(c.text);
  EXPECT_EQ(got.loadDelayMs, c.load);
  EXPECT_EQ(got.presentAfterMs, c.present);
  EXPECT_EQ(got.autoDismissAfterMs, c.dismiss);
  EXPECT_EQ(got.failEvery, c.failEvery);
  EXPECT_EQ(got.failAll, c.failAll);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DemoAdsConfigText,
    ::testing::Values(ConfigCase{"", 1000, 250, 0, 0, false, nullptr},
                      ConfigCase{"load=20,present=5,dismiss=3000,fail-every=3", 20, 5, 3000, 3,
                                 false, nullptr},
                      ConfigCase{"fail-all,load=0", 0, 250, 0, 0, true, nullptr},
                      ConfigCase{"load=-5", 0, 0, 0, 0, false,
                                 "load needs a whole number from 0 to 3600000, not \"-5\""},
                      ConfigCase{"load=", 0, 0, 0, 0, false,
                                 "load needs a whole number from 0 to 3600000, not \"\""},
                      ConfigCase{"load=1s", 0, 0, 0, 0, false,
                                 "load needs a whole number from 0 to 3600000, not \"1s\""},
                      ConfigCase{"dismiss=0x10", 0, 0, 0, 0, false,
                                 "dismiss needs a whole number from 0 to 3600000, not \"0x10\""},
                      ConfigCase{"dismiss", 0, 0, 0, 0, false, "\"dismiss\" needs =NUMBER"},
                      ConfigCase{"delay=5", 0, 0, 0, 0, false, "unknown item \"delay=5\""}));

}  // namespace
}  // namespace pv::testing
