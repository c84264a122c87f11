// The instructions page: the tap-to-continue overlay locks the root clip while it plays
// out, then unlocks and takes itself away, and Play leads to the play page; on screen, the
// card comes in inside the Play row and nowhere below it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/shell_rig.h"
#include "support/shot_pixels.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

TEST(InstructionsPage, TapToContinueLocksTheRootWhileItPlaysOut) {
  ShellRig rig;
  rig.start();
  ASSERT_EQ(rig.run(std::string(kPastIntro) + "tap Playgame1\n"), "");
  const Point play = rig.pointOf("Playgame2");
  // The overlay plays in and waits for its tap on frame 102.
  ASSERT_EQ(rig.run("frames 102\n"), "");
  Clip& sheet = rig.clip("conshet");
  EXPECT_EQ(sheet.currentFrame(), 102);
  ASSERT_EQ(rig.run("tap conshet.con\n"), "");
  ASSERT_EQ(rig.run("frames 2\n"), "");
  EXPECT_FALSE(rig.root().mouseEnabled());
  rig.tapAt(play);
  EXPECT_EQ(rig.root().currentLabel(), "inst");

  // At its end it unlocks and takes itself away.
  ASSERT_EQ(rig.run("frames 40\n"), "");
  EXPECT_EQ(rig.root().childByName("conshet"), nullptr);
  EXPECT_TRUE(rig.root().mouseEnabled());
  const TraceLog trace = rig.trace();
  std::vector<bool> locks;
  for (const Json& e : trace.of("lock")) locks.push_back(e["on"]);
  EXPECT_THAT(locks, ElementsAre(false, true, false, false));
  rig.tapAt(play);
  EXPECT_EQ(rig.root().currentLabel(), "gamepage");
}

TEST(InstructionsPage, TheCardComesInInsideThePlayRowAndRestsThereWhole) {
  // A shot every 4 frames of the overlay's first 104, from the tap on New game on.
  const std::string shots = freshDir("card-shots");
  std::string script = std::string(kPastIntro) + "tap Playgame1\n";
  for (int f = 0; f <= 104; f += 4) script += "shot f" + std::to_string(f) + ".png\nframes 4\n";
  const GameRun run = playHeadless(script, freshDir("card-save"), {"--shots", shots});
  ASSERT_EQ(run.exitCode, 0) << run.err;

  auto shot = [&](int f) { return Shot(shots + "/f" + std::to_string(f) + ".png"); };
  const Shot before = shot(0);  // the card is still transparent
  // Below the row: the page's bottom border and the wood under it, across the card's width.
  for (int f = 4; f <= 104; f += 4)
    EXPECT_TRUE(before.sameAs(shot(f), 270, 458, 290, 22))
        << "frame " << f << ": the card shows below the row";
  // At rest (frame 102) it is there whole: its left and right ends and its lower edge.
  const Shot rest = shot(104);
  for (const auto& [x, y] : {std::pair{292, 412}, {540, 412}, {416, 444}})
    EXPECT_FALSE(rest.at(x, y) == before.at(x, y)) << "no card at " << x << ", " << y;
}

}  // namespace
}  // namespace pv::testing
