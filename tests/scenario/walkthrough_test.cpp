// The whole level played through the real binary: walkthrough.script starts a new game at
// the title and plays it as content/LEVEL.md's order of play goes, with real taps, presses
// and drags, to the escape and the end screen.

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_game.h"

namespace pv::testing {
namespace {

const std::string kScript =
    std::string(PLUMVALE_CONTENT_DIR) + "/../tests/scenario/walkthrough.script";

// The five digits the end screen shows for a play time of `seconds`: 12,000,000 / T rounded
// half up, right-aligned with leading zeros, or its first five digits when longer.
std::string scoreDigits(int seconds) {
  const long score = static_cast<long>(std::floor(12000000.0 / seconds + 0.5));
  std::string text = std::to_string(score);
  if (text.size() > 5) return text.substr(0, 5);
  return std::string(5 - text.size(), '0') + text;
}

class Walkthrough : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_ = new GameRun(playHeadless(readFile(kScript), freshDir("walkthrough-save")));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static GameRun* run_;
};

GameRun* Walkthrough::run_ = nullptr;

TEST_F(Walkthrough, ReachesTheEndScreenWithTheScoreOfItsPlayTime) {
  ASSERT_EQ(run_->exitCode, 0) << run_->err
                               << "(the script is a copy of walkthrough.script, line for line)";
  ASSERT_FALSE(run_->dump.is_null()) << run_->out;
  EXPECT_EQ(run_->rootFrame(), 30);
  EXPECT_EQ(run_->dump.at("root").at("label"), "cong");

  const long end = run_->trace.find("frame", {{"clip", "root"}, {"label", "cong"}});
  ASSERT_GE(end, 0);
  const auto scores = run_->trace.of("score");
  ASSERT_EQ(scores.size(), 1u);
  EXPECT_GT(run_->trace.find("score"), end);
  const int seconds = run_->gamevar().at("timeCount").get<int>();
  ASSERT_GT(seconds, 0);
  EXPECT_EQ(scores[0].at("digits").get<std::string>(), scoreDigits(seconds));
}

TEST_F(Walkthrough, TakesAndUsesUpEveryItemAndSolvesEveryLockAndPuzzle) {
  ASSERT_FALSE(run_->dump.is_null()) << run_->err;
  const auto flags = trueFlags(run_->gamevar());
  for (int n = 1; n <= 53; ++n) {
    EXPECT_TRUE(flags.count("t" + std::to_string(n))) << "item " << n << " was never taken";
    EXPECT_FALSE(flags.count("i" + std::to_string(n))) << "item " << n << " is still held";
  }
  // The eleven locks, the bench box's puzzle (14) and the hall chest's sequence (15).
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
    EXPECT_TRUE(flags.count("win" + std::to_string(n) + "click")) << "win" << n << "click";
  for (int n = 1; n <= 14; ++n)
    EXPECT_TRUE(flags.count("clickNum" + std::to_string(n) + "_Corrected")) << "clickNum" << n;
  for (int n = 54; n <= 57; ++n) EXPECT_TRUE(flags.count("t" + std::to_string(n))) << "egg " << n;
  for (int n = 1; n <= 6; ++n)
    EXPECT_TRUE(flags.count("Clue" + std::to_string(n) + "_Saw")) << "Clue" << n << "_Saw";
}

}  // namespace
}  // namespace pv::testing
