// The start of a run in the real game: the ad network made ready with the root clip,
// then on the intro the device settings, the ads hidden and the push registration, and
// the title 210 intro frames later.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "shell/game_settings.h"
#include "support/headless_game.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// "ev op" of every device, ad and push call up to the title, in order.
std::vector<std::string> startCalls(const TraceLog& trace) {
  std::vector<std::string> calls;
  const long title = trace.find("frame", {{"clip", "root"}, {"label", "start"}});
  for (long i = 0; i < title; ++i) {
    const Json& e = trace[static_cast<size_t>(i)];
    const std::string ev = e["ev"];
    if (ev == "device" || ev == "ad" || ev == "push")
      calls.push_back(ev + " " + e["op"].get<std::string>());
  }
  return calls;
}

TEST(Intro, SetsTheDeviceHidesTheAdsAndRegistersForPush) {
  const Settings settings = loadGameSettings(std::string(PLUMVALE_CONTENT_DIR) + "/settings.json");
  const GameRun run = playHeadless(kPastIntro, freshDir("intro"), {"--ads", "demo"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(startCalls(run.trace),
              ElementsAre("ad supported", "ad init", "ad subscribe", "device keep_awake",
                          "device landscape", "device stretch_to_fit", "device no_focus_traversal",
                          "ad visibility", "push supported", "push available", "push init"));
  // Ads are made ready before the first frame; the rest runs on the intro's frame 2.
  const long intro = run.trace.find("frame", {{"clip", "root"}, {"frame", 2}});
  EXPECT_LT(run.trace.find("ad", {{"op", "subscribe"}}),
            run.trace.find("frame", {{"clip", "root"}}));
  EXPECT_GT(run.trace.find("device", {{"op", "keep_awake"}}), intro);
  EXPECT_EQ(run.trace.of("ad", {{"op", "init"}})[0]["id"], settings.get(kBannerId));
  EXPECT_EQ(run.trace.of("ad", {{"op", "visibility"}})[0]["visible"], false);
  const Json init = run.trace.of("push", {{"op", "init"}})[0];
  EXPECT_EQ(init["appId"], settings.get(kOneSignalAppId));
  EXPECT_EQ(init["sender"], settings.get(kGcmProjectNumber));
  EXPECT_EQ(init["autoRegister"], true);
  // 210 intro frames at 30 a second, then the title.
  EXPECT_EQ(run.trace.timesOf("frame", {{"clip", "root"}, {"label", "start"}}),
            std::vector<long>{7000});
}

TEST(Intro, WithoutAnAdServiceOnlyTheQuestionIsAsked) {
  const GameRun run = playHeadless(kPastIntro, freshDir("intro-none"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(startCalls(run.trace),
              ElementsAre("ad supported", "device keep_awake", "device landscape",
                          "device stretch_to_fit", "device no_focus_traversal", "ad visibility",
                          "push supported", "push available", "push init"));
  EXPECT_TRUE(run.trace.of("ad", {{"op", "visibility"}})[0].contains("error"));
}

TEST(Intro, MalformedPushIdKeepsPushOff) {
  const GameRun run =
      playHeadless(kPastIntro, freshDir("intro-push"), {"--set", "ONESIGNAL_APP_ID=not-a-uuid"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.trace.of("push", {{"op", "init"}}).empty());
  EXPECT_EQ(run.trace.of("push").size(), 2u);  // the two questions are still asked
  EXPECT_THAT(run.err, HasSubstr("ONESIGNAL_APP_ID \"not-a-uuid\""));
  EXPECT_EQ(run.rootFrame(), 9);
}

}  // namespace
}  // namespace pv::testing
