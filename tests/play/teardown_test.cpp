// The play screen's teardown at the end of the game (`removel`): sounds stop, the play
// timer stops where it was, taps are no longer routed; the music button stays wired.

#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

TEST(PlayTeardown, RemovelStopsRoutingAndTheTimer) {
  ShellRig rig;
  rig.toPlayPage();
  rig.wait(3500);
  ASSERT_EQ(Gamevar::instance().timeCount, 3);

  const size_t before = rig.trace().size();
  rig.play().tearDown();
  EXPECT_EQ(rig.played().back().op, PlayedSound::Op::StopAll);

  ASSERT_EQ(rig.run("tap zoomdesk\ntap zoomshelf\n"), "");
  EXPECT_EQ(rig.play().currentLabel(), "pg1");
  rig.wait(5000);
  EXPECT_EQ(Gamevar::instance().timeCount, 3);
  const TraceLog trace = rig.trace();
  EXPECT_TRUE(trace.of("sound", Json::object(), static_cast<long>(before)).empty());
  EXPECT_TRUE(trace.of("frame", {{"clip", "play"}}, static_cast<long>(before)).empty());

  ASSERT_EQ(rig.run("press mute\n"), "");
  EXPECT_EQ(rig.clip("mute").currentFrame(), 2);
}

}  // namespace
}  // namespace pv::testing
