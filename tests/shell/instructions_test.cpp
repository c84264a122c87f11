// The instructions page: the tap-to-continue overlay locks the root clip while it plays
// out, then unlocks and takes itself away, and Play leads to the play page.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/shell_rig.h"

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

}  // namespace
}  // namespace pv::testing
