// The arrows rest half transparent and light up under the pointer or a finger.

#include <gtest/gtest.h>

#include "play/nav_arrow.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

TEST(NavArrow, LightsUnderThePointerAndRestsAgain) {
  ShellRig rig;
  rig.toPlayPage();
  rig.play().gotoAndStop("pg2");
  Clip& arrow = rig.clip("pg1");
  EXPECT_DOUBLE_EQ(arrow.alpha(), NavArrow::kRestAlpha);
  const Point on = rig.pointOf("pg1");
  rig.engine.input().move(on);
  EXPECT_DOUBLE_EQ(arrow.alpha(), 1);
  rig.engine.input().move({300, 300});
  EXPECT_DOUBLE_EQ(arrow.alpha(), NavArrow::kRestAlpha);
  // A finger has no hover: the press lights it, the release lets it rest.
  rig.engine.input().press(on);
  EXPECT_DOUBLE_EQ(arrow.alpha(), 1);
  rig.engine.input().release({300, 300});
  EXPECT_DOUBLE_EQ(arrow.alpha(), NavArrow::kRestAlpha);
}

}  // namespace
}  // namespace pv::testing
