// Advertising: the overlay `gameMc1` moved by every interstitial request and every ad
// event, with a network worked by hand and with the demo network; the interstitial
// schedule counted from the play page; and no ad service at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

// A snapshot of the overlay clip, compared field by field with exact equality. The position counts
// even while the clip is hidden: hiding it leaves x where it was, so a hidden overlay at 430 was
// last placed by a request and one at 400 was not.
struct Overlay {
  bool visible;
  double x, y;
  int frame;
  bool operator==(const Overlay& o) const {
    return visible == o.visible && x == o.x && y == o.y && frame == o.frame;
  }
};

// Lets a failed EXPECT_EQ print both overlays readably; gtest finds it by argument lookup, so it
// has to stay in the same namespace as Overlay.
std::ostream& operator<<(std::ostream& out, const Overlay& o) {
  return out << (o.visible ? "shown" : "hidden") << " at (" << o.x << ", " << o.y << ") frame "
             << o.frame;
}

// Reads the clip as it is now and returns plain values, so a result kept from earlier can be
// compared with a later one after the clip has moved.
Overlay overlayOf(ShellRig& rig) {
  const auto o = rig.root().child("gameMc1");
  return {o->visible(), o->x(), o->y(), o->currentFrame()};
}

// Both are visible on frame 1 and differ only in x, which is what tells a pending request from an
// ad on screen.
const Overlay kWaiting{true, 430, 240, 1};
const Overlay kPresenting{true, 400, 240, 1};

TEST(AdOverlay, FollowsEachRequestAndEvent) {
  struct Step {
    const char* action;  // "request" (what the timers call) or an event name
    Overlay expect;
  };
  // Each step's expectation builds on the one before. A received event hides the overlay and keeps
  // x, while failed and dismissed also move it to frame 2. The last sequence opens with a failure
  // and no request, so its x of 400 is the place the overlay has on reaching the play page.
  const std::vector<std::pair<const char*, std::vector<Step>>> sequences = {
      {"an interstitial shown and dismissed",
       {{"request", kWaiting},
        {"received", {false, 430, 240, 1}},
        {"presented", kPresenting},
        {"dismissed", {false, 400, 240, 2}}}},
      {"an interstitial that fails to load",
       {{"request", kWaiting}, {"failed", {false, 430, 240, 2}}}},
      {"any event from any state",
       {{"failed", {false, 400, 240, 2}},
        {"presented", kPresenting},
        {"left", kPresenting},
        {"received", {false, 400, 240, 1}},
        {"request", kWaiting},
        {"dismissed", {false, 430, 240, 2}}}},
  };
  // Holds the event names only; "request" is handled apart in the loop, and a misspelled action
  // makes at() throw instead of passing unnoticed.
  const std::map<std::string, AdEvent> events = {{"failed", AdEvent::FailedToReceive},
                                                 {"received", AdEvent::Received},
                                                 {"presented", AdEvent::ScreenPresented},
                                                 {"dismissed", AdEvent::ScreenDismissed},
                                                 {"left", AdEvent::LeftApplication}};
  for (const auto& [what, steps] : sequences) {
    // A fresh rig for each sequence, since x outlives hiding: the second sequence ends at 430, and
    // the third expects 400 after its first event.
    ShellRig rig(RigAds::Hand);
    rig.toPlayPage();
    for (const Step& s : steps) {
      const std::string action = s.action;
      if (action == "request")
        rig.root().ads().requestInterstitial();
      else
        rig.hand().deliver(events.at(action));
      EXPECT_EQ(overlayOf(rig), s.expect) << what << ", after " << action;
    }
  }
}

TEST(AdOverlay, RefusedRequestIsTracedAndIgnored) {
  ShellRig rig(RigAds::Hand);
  rig.toPlayPage();
  rig.hand().refuseInterstitials = true;
  // The first scheduled request falls 5000 ms after the play page, so the refusal has to be set
  // before this wait.
  rig.waitUntilPlayPagePlus(5000);
  const auto refused = rig.trace().of("ad", {{"op", "interstitial"}});
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["error"], "no fill");
  EXPECT_EQ(rig.errors.str(), "plumvale: the ad service refused interstitial: no fill\n");
  // A refused request is followed by no event, so nothing hides the overlay and it stays as the
  // request put it.
  EXPECT_EQ(overlayOf(rig), kWaiting);
  // Play goes on.
  ASSERT_EQ(rig.run("tap zoomshelf\n"), "");
  EXPECT_EQ(rig.play().currentLabel(), "zoomshelf");
}

TEST(AdOverlay, ANetworkThatFailsToStartLeavesTheGameRunning) {
  ShellRig rig(RigAds::Hand);
  // Must come before toPlayPage, which makes the root and with it the one attempt to start the
  // network.
  rig.hand().failToStart = true;
  rig.toPlayPage();  // the root is made with the failing start
  const auto init = rig.trace().of("ad", {{"op", "init"}});
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0]["error"], "network down");
  EXPECT_TRUE(rig.trace().of("ad", {{"op", "subscribe"}}).empty()) << "nothing to listen to";
  EXPECT_EQ(rig.errors.str(), "plumvale: the ad service refused init: network down\n");
  ASSERT_EQ(rig.run("tap zoomshelf\n"), "");
  EXPECT_EQ(rig.play().currentLabel(), "zoomshelf");
}

// Names of the ad events at or after fromMs, in trace order. Banner and interstitial events share
// the same names, so the start time is what keeps an earlier banner's load out of the list.
std::vector<std::string> adEventsSince(const TraceLog& trace, long fromMs) {
  std::vector<std::string> names;
  for (const Json& e : trace.of("ad_event"))
    if (e["t"].get<long>() >= fromMs) names.push_back(e["name"]);
  return names;
}

TEST(AdOverlay, DemoInterstitialIsShownThenClosed) {
  ShellRig rig(RigAds::Demo);
  rig.toPlayPage();
  EXPECT_FALSE(rig.root().ads().adsVisible());  // the intro hid the ads
  const long t0 = static_cast<long>(rig.playPageMs());

  rig.waitUntilPlayPagePlus(5000);
  EXPECT_EQ(overlayOf(rig), kWaiting);
  EXPECT_EQ(rig.trace().timesOf("ad", {{"op", "interstitial"}}), std::vector<long>{t0 + 5000});
  // The demo network takes 1000 ms to load: asked for at +5000, received at +6000, and on screen
  // by +6250.
  rig.waitUntilPlayPagePlus(6000);  // loaded
  EXPECT_EQ(overlayOf(rig), (Overlay{false, 430, 240, 1}));
  rig.waitUntilPlayPagePlus(6250);  // on screen
  EXPECT_EQ(overlayOf(rig), kPresenting);
  ASSERT_EQ(rig.run("tap adClose\n"), "");
  rig.wait(1);
  EXPECT_EQ(overlayOf(rig), (Overlay{false, 400, 240, 2}));
  EXPECT_THAT(adEventsSince(rig.trace(), t0 + 5000),
              ElementsAre("received", "presented", "dismissed"));
}

TEST(AdOverlay, DemoFailedInterstitialEndsHidden) {
  DemoAdsConfig config;
  // Loads are counted across both kinds of ad, so this relies on the banner being asked for before
  // the interstitial.
  config.failEvery = 2;  // the banner loads, the first interstitial fails
  ShellRig rig(RigAds::Demo, config);
  rig.toPlayPage();
  const long t0 = static_cast<long>(rig.playPageMs());
  rig.waitUntilPlayPagePlus(5000);
  EXPECT_EQ(overlayOf(rig), kWaiting);
  rig.waitUntilPlayPagePlus(7000);
  EXPECT_EQ(overlayOf(rig), (Overlay{false, 430, 240, 2}));
  // Counted from the play page itself, so the banner's load is the "received" and the interstitial
  // gives only "failed".
  EXPECT_THAT(adEventsSince(rig.trace(), t0), ElementsAre("received", "failed"));
}

TEST(AdOverlay, BannerLoadedWhileAnInterstitialIsPendingHidesIt) {
  ShellRig rig(RigAds::Demo);
  rig.toPlayPage();
  const long t0 = static_cast<long>(rig.playPageMs());
  // The times are picked so the banner's load falls inside the interstitial's: 4600 + 1000 = 5600,
  // between the request at 5000 and its load at 6000.
  rig.waitUntilPlayPagePlus(4600);
  rig.root().ads().showBanner();  // a banner asked for again: it loads at +5600
  rig.waitUntilPlayPagePlus(5000);
  ASSERT_EQ(overlayOf(rig), kWaiting);
  rig.waitUntilPlayPagePlus(5700);  // the interstitial loads only at +6000
  // The overlay does not ask which ad an event belongs to, so the banner's "received" hides the
  // one waiting for the interstitial; presenting it later shows the overlay again at 400.
  EXPECT_EQ(overlayOf(rig), (Overlay{false, 430, 240, 1}));
  EXPECT_THAT(adEventsSince(rig.trace(), t0 + 5000), ElementsAre("received"));
  rig.waitUntilPlayPagePlus(6300);
  EXPECT_EQ(overlayOf(rig), kPresenting);
}

// The repeats are counted from the play page and not from the first request: 220000, 440000 and
// 660000, not 225000. The 700000 ms wait ends before the next, at 880000, so exactly four are
// expected.
TEST(AdSchedule, InterstitialsAt5sThenEvery220sAfterThePlayPage) {
  struct Case {
    const char* ads;
    Json askedFor;                 // the traced call each `ad` makes
    std::set<std::string> events;  // the ad events delivered
  };
  // Without a service `ad` only asks whether there is one.
  const std::vector<Case> cases = {
      {"demo", {{"op", "interstitial"}}, {"received", "presented"}},
      {"demo:fail-all", {{"op", "interstitial"}}, {"failed"}},
      {"none", {{"op", "supported"}, {"result", false}}, {}},
  };
  for (const Case& c : cases) {
    const GameRun run =
        playHeadless(std::string(kPastIntro) + "tap Playgame1\ntap Playgame2\nwait 700000\n",
                     freshDir("schedule"), {"--ads", c.ads});
    ASSERT_EQ(run.exitCode, 0) << c.ads << ": " << run.err;
    const long page = run.trace.find("frame", {{"clip", "root"}, {"label", "gamepage"}});
    ASSERT_GE(page, 0);
    const long t0 = run.trace[page]["t"];
    std::vector<long> after;
    // Starting the search at the play page's record keeps out matching calls traced before it,
    // such as an earlier "supported" query.
    for (const Json& e : run.trace.of("ad", c.askedFor, page))
      after.push_back(e["t"].get<long>() - t0);
    EXPECT_THAT(after, ElementsAre(5000, 220000, 440000, 660000)) << c.ads;
    // Searched over the whole run, so this also proves that the banner is asked for just once, as
    // the play page opens, even with no service.
    EXPECT_EQ(run.trace.timesOf("ad", {{"op", "banner"}}), std::vector<long>{t0}) << c.ads;
    // A set, because the banner and the repeated interstitials deliver the same names many times;
    // only which kinds occur matters here.
    std::set<std::string> events;
    for (const Json& e : run.trace.of("ad_event")) events.insert(e["name"].get<std::string>());
    EXPECT_EQ(events, c.events) << c.ads;
    if (c.events.empty()) {
      EXPECT_TRUE(run.trace.of("ad", {{"op", "interstitial"}}).empty()) << c.ads;
    }
    // Play is not held up by the ads.
    EXPECT_EQ(run.gamevar()["timeCount"], 699) << c.ads;
  }
}

TEST(AdSchedule, WithoutAnAdServiceTheOverlayNeverChanges) {
  ShellRig rig(RigAds::None);
  rig.toPlayPage();
  // The opposite of the demo network, where the same call succeeds and the ads are hidden by now.
  EXPECT_TRUE(rig.root().ads().adsVisible());  // the intro's visibility call failed and was undone
  EXPECT_EQ(rig.errors.str(), "") << "a device without ads expects the refusal";
  const Overlay initial = overlayOf(rig);
  // Checked after every frame and not just at the end, so a change that is undone a moment later
  // is still caught. The 700 seconds cover all four scheduled times, and ASSERT stops at the first
  // differing frame.
  for (int frame = 1; frame <= 700 * Engine::kFramesPerSecond; ++frame) {
    rig.engine.runFrames(1);
    ASSERT_EQ(overlayOf(rig), initial) << "after " << frame << " frames";
  }
  EXPECT_TRUE(rig.trace().of("ad", {{"op", "interstitial"}}).empty());
}

TEST(AdOverlay, RestsWhileNoAdMovesIt) {
  // A hidden overlay that kept playing would change the picture on every frame of an
  // idle room, and an idle room draws nothing.
  ShellRig rig(RigAds::None);
  rig.toPlayPage();
  rig.wait(10000);
  // Taken after 10 seconds, when the first scheduled ad time at 5 seconds has passed; an equal
  // version one second of frames later means that nothing on the stage changed.
  const unsigned long drawn = rig.engine.stage().version();
  rig.engine.runFrames(Engine::kFramesPerSecond);
  EXPECT_EQ(rig.engine.stage().version(), drawn);
  EXPECT_FALSE(rig.clip("gameMc1").isPlaying());
}

}  // namespace
}  // namespace pv::testing
