// No handler outlives its object: leaving the play page without its teardown and then
// tapping must not reach the play screen that is gone (a sanitizer build would show a
// use after free).

#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

TEST(ListenerLifetime, ATapAfterThePlayPageWasLeftWithoutRemovelReachesNoGoneScreen) {
  ShellRig rig;
  rig.toPlayPage();
  const Point arrow = rig.pointOf("zoomdesk");  // a close-up hotspot
  std::weak_ptr<Clip> play = rig.root().gameMc();
  ASSERT_TRUE(rig.engine.stage().hasListener(EventType::Tap));

  rig.root().gotoAndStop("cong");  // the end screen, without the play screen's removel
  ASSERT_TRUE(play.expired());
  EXPECT_FALSE(rig.engine.stage().hasListener(EventType::Tap));

  const size_t before = rig.played().size();
  rig.tapAt(arrow);
  rig.tapAt({400, 240});
  for (size_t i = before; i < rig.played().size(); ++i) EXPECT_NE(rig.played()[i].name, "arrowsnd");
  EXPECT_EQ(rig.root().currentLabel(), "cong");
}

}  // namespace
}  // namespace pv::testing
