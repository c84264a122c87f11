// The end screen: the score from the seconds played, shown in five digits, an
// interstitial asked for at once, and silence.

#include "shell/score.h"

#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

std::string shown(const std::array<int, 5>& frames) {
  std::string digits;
  for (int f : frames) digits += static_cast<char>('0' + f - 1);
  return digits;
}

TEST(EndScore, WorkedValues) {
  struct Case {
    int seconds;
    long score;
    const char* digits;  // L1 to L5
  };
  const std::vector<Case> cases = {
      {1, 12000000, "12000"}, {7, 1714286, "17142"}, {120, 100000, "10000"},
      {121, 99174, "99174"},  {400, 30000, "30000"}, {512, 23438, "23438"},  // a half rounds up
      {960, 12500, "12500"},  {8000, 1500, "01500"}, {1201, 9992, "09992"},
      {0, 12000000, "12000"},  // no time at all scores as one second
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scoreFor(c.seconds), c.score) << "T = " << c.seconds;
    EXPECT_EQ(shown(scoreDigitFrames(std::to_string(scoreFor(c.seconds)))), c.digits)
        << "T = " << c.seconds;
  }
}

TEST(EndScore, ShortScoresAreRightAligned) {
  const std::vector<std::pair<const char*, std::array<int, 5>>> cases = {
      {"7", {1, 1, 1, 1, 8}},
      {"0", {1, 1, 1, 1, 1}},
      {"905", {1, 1, 10, 1, 6}},
      {"123456789", {2, 3, 4, 5, 6}}};
  for (const auto& [score, frames] : cases) EXPECT_EQ(scoreDigitFrames(score), frames) << score;
}

TEST(EndScreen, ShowsTheScoreAsksForAnAdAndSilences) {
  ShellRig rig(RigAds::Hand);
  rig.toPlayPage();
  rig.wait(121500);
  ASSERT_EQ(Gamevar::instance().timeCount, 121);
  // What the final escape does: tear the play screen down, play its sound and move the
  // root to the end screen.
  rig.play().tearDown();
  rig.root().playsound("GreatEscape");
  rig.root().gotoAndStop("cong");
  const long end = static_cast<long>(rig.engine.clock().nowMs());

  EXPECT_EQ(rig.root().currentLabel(), "cong");
  EXPECT_EQ(rig.root().endScore().text(), "99174");
  const std::array<int, 5> frames = {10, 10, 2, 8, 5};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(rig.clip("scoremc.L" + std::to_string(i + 1)).currentFrame(), frames[i])
        << "L" << i + 1;

  TraceLog trace = rig.trace();
  const long shownAt = trace.find("frame", {{"clip", "root"}, {"label", "cong"}});
  ASSERT_GE(shownAt, 0);
  const long score = trace.find("score", {{"digits", "99174"}}, shownAt);
  ASSERT_GE(score, 0);
  EXPECT_GE(trace.find("stop_sounds", Json::object(), score), 0);
  const auto asked = trace.timesOf("ad", {{"op", "interstitial"}});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), end);
  const auto& played = rig.played();
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[played.size() - 2].name, "GreatEscape");
  EXPECT_EQ(played.back().op, PlayedSound::Op::StopAll);

  // The play time is final; the 220 s interstitials go on.
  rig.waitUntilPlayPagePlus(220000 + 100);
  EXPECT_EQ(Gamevar::instance().timeCount, 121);
  trace = rig.trace();
  EXPECT_EQ(trace.timesOf("ad", {{"op", "interstitial"}}).back(),
            static_cast<long>(rig.playPageMs()) + 220000);
  EXPECT_EQ(rig.root().currentLabel(), "cong");
}

}  // namespace
}  // namespace pv::testing
