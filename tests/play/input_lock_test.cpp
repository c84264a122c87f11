// The input lock on the play page: it holds the play screen and everything in it, so
// arrows and close-up hotspots do nothing, while the music button beside the play
// screen on the root keeps working.

#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

TEST(PlayInputLock, BlocksRoomsButNotTheMusicButton) {
  ShellRig rig;
  rig.toPlayPage();
  // The kitchen has both: the arrow back to the parlour and the chest's close-up.
  rig.play().gotoAndStop("pg2");
  const Point arrow = rig.pointOf("pg1");
  const Point hotspot = rig.pointOf("zoomchest");
  Gamevar::instance().enablefalse();
  const size_t before = rig.trace().size();

  rig.tapAt(arrow);
  rig.tapAt(hotspot);
  EXPECT_EQ(rig.play().currentLabel(), "pg2");
  const TraceLog locked = rig.trace();
  EXPECT_TRUE(locked.of("sound", Json::object(), static_cast<long>(before)).empty());
  EXPECT_TRUE(locked.of("frame", {{"clip", "play"}}, static_cast<long>(before)).empty());

  // The music button: frame 2 and silence, then frame 1 and the music from its start.
  Clip& mute = rig.clip("mute");
  ASSERT_EQ(rig.run("press mute\n"), "");
  EXPECT_EQ(mute.currentFrame(), 2);
  EXPECT_FALSE(rig.play().music().on());
  EXPECT_EQ(rig.played().back().op, PlayedSound::Op::StopAll);
  ASSERT_EQ(rig.run("press mute\n"), "");
  EXPECT_EQ(mute.currentFrame(), 1);
  EXPECT_TRUE(rig.play().music().on());
  const PlayedSound& music = rig.played().back();
  EXPECT_EQ(music.op, PlayedSound::Op::MusicStart);
  EXPECT_EQ(music.name, "sound1_bgm__3");
  EXPECT_EQ(music.loops, 2147483647);
  EXPECT_DOUBLE_EQ(music.volume, 0.3);

  // Unlocked, the same point leads to the room again.
  Gamevar::instance().enabletrue();
  rig.tapAt(arrow);
  EXPECT_EQ(rig.play().currentLabel(), "pg1");
}

}  // namespace
}  // namespace pv::testing
