// Room objects reach the play screen and the root however deep they sit: inside another
// room object (a box's contents, a panel) as well as straight on the play screen.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rig with `inner` taken off the play screen and placed inside `outer` instead.
Classes nested(const std::string& inner, const std::string& innerName, const std::string& outer) {
  Classes c = rigClasses();
  Classes& layers = c["game_41"]["layers"];
  for (size_t i = layers.size(); i-- > 0;)
    if (layers[i]["keys"][0]["place"]["class"] == inner) layers.erase(i);
  const std::string contents = outer + ".inside";
  c[contents] = {{"children", Classes::array({place(inner, innerName, 0, 0)})}};
  c[outer]["children"].push_back(place(contents, "inside", 0, 0));
  return c;
}

TEST(RoomLinks, APickUpInsideABoxReachesThePlayScreen) {
  RoomRig rig(nested("Symbol144_277", "", "boxs5"));  // item 50, inside the box on "pg5"
  rig.show("pg5");
  rig.tap("boxs5.inside.@Symbol144_277.obj");
  EXPECT_TRUE(Gamevar::instance().get("t50"));
  EXPECT_THAT(rig.effects(), ElementsAre("objectpick"));
}

TEST(RoomLinks, AnAnimationInsideAnotherObjectReachesTheRoot) {
  RoomRig rig(nested("chillys", "chillys", "fruits"));
  Gamevar::instance().save("h46", true);
  rig.clip("chillys").gotoAndPlay(2);
  EXPECT_THAT(rig.effects(), ElementsAre("knife"));
  EXPECT_TRUE(rig.locked());
}

TEST(RoomLinks, AnObjectOffTheRootStillKeepsItsFlagsAndPlaysNothing) {
  RoomRig rig;
  auto loose = rig.shell.engine.create("Symbol126_212");
  rig.shell.engine.stage().addChild(loose);
  ASSERT_TRUE(loose->child("obj")->visible());
  static_cast<Pickup&>(*loose).takeFun();
  EXPECT_TRUE(Gamevar::instance().get("t1"));
  EXPECT_TRUE(rig.saved("t1"));
  EXPECT_FALSE(loose->child("obj")->visible());
  EXPECT_THAT(rig.effects(), IsEmpty());
}

}  // namespace
}  // namespace pv::testing
