// Pick-ups: lying until tapped, taken for good, through the lock and across visits and
// new games.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

std::string objOf(const std::string& cls) {
  return "@" + cls + ".obj";
}

// The sound list grows over the whole test, so its single entry after each later tap shows that
// the item was not taken again, neither on the same visit nor after leaving pg1 and coming back.
TEST(Pickup, TakingSetsTheFlagWithItsKeyPlaysTheSoundAndHidesTheItemForGood) {
  RoomRig rig;
  const std::string obj = objOf("Symbol126_212");  // item 1, in "pg1"
  ASSERT_TRUE(rig.clip(obj).visible());
  EXPECT_TRUE(rig.clip(obj).buttonMode());

  // Noted while the item is still visible, so that the later taps strike the same place without
  // looking up a clip that is hidden by then.
  const Point spot = rig.shell.pointOf(obj);
  rig.tap(obj);
  EXPECT_TRUE(Gamevar::instance().get("t1"));
  EXPECT_TRUE(rig.saved("t1"));
  EXPECT_THAT(rig.effects(), ElementsAre("objectpick"));
  EXPECT_FALSE(rig.clip(obj).visible());
  EXPECT_FALSE(rig.clip(obj).hasListener(EventType::Tap));

  rig.shell.tapAt(spot);  // the same spot again: nothing is left to take
  EXPECT_THAT(rig.effects(), ElementsAre("objectpick"));

  rig.show("pg2");
  rig.show("pg1");
  EXPECT_FALSE(rig.clip(obj).visible());
  EXPECT_FALSE(rig.clip(obj).hasListener(EventType::Tap));
  rig.shell.tapAt(spot);
  EXPECT_THAT(rig.effects(), ElementsAre("objectpick"));
}

// A pick-up's mark (the glow under a reward that appeared on its own) shows while the item
// lies there and goes with it: when it is taken, and on every later visit.
TEST(Pickup, ItsMarkGoesWithTheItem) {
  for (const bool takenBefore : {false, true}) {
    SCOPED_TRACE(takenBefore ? "taken before the visit" : "taken in the visit");
    Classes classes = rigClasses();
    classes["Symbol126_212"]["children"].push_back(place("Dot", "mark", 0, 0));  // item 1, "pg1"
    RoomRig rig(classes);
    if (takenBefore) {
      Gamevar::instance().save("t1", true);
      rig.show("pg2");
      rig.show("pg1");
    }
    Clip& mark = rig.clip("@Symbol126_212.mark");
    EXPECT_EQ(mark.visible(), !takenBefore);
    if (!takenBefore) rig.tap(objOf("Symbol126_212"));
    EXPECT_FALSE(mark.visible());
    rig.show("pg2");
    rig.show("pg1");
    EXPECT_FALSE(rig.clip("@Symbol126_212.mark").visible());
  }
}

// The input lock is set by hand, and the same point is tapped both times, so only the lock can
// explain the different results.
TEST(Pickup, ATapWhileTheInputIsLockedDoesNothingAndWorksOnceItIsFree) {
  RoomRig rig;
  const std::string obj = objOf("Symbol123_226");  // item 2, in "pg2"
  rig.show("pg2");
  const Point spot = rig.shell.pointOf(obj);
  Gamevar::instance().enablefalse();
  rig.shell.tapAt(spot);
  EXPECT_FALSE(Gamevar::instance().get("t2"));
  EXPECT_TRUE(rig.clip(obj).visible());
  Gamevar::instance().enabletrue();
  rig.shell.tapAt(spot);
  EXPECT_TRUE(Gamevar::instance().get("t2"));
  EXPECT_FALSE(rig.clip(obj).visible());
}

TEST(Pickup, ANewGameLaysTakenItemsBackInTheirRooms) {
  RoomRig rig;
  const std::string obj = objOf("Symbol126_212");
  rig.tap(obj);
  ASSERT_FALSE(rig.clip(obj).visible());
  rig.shell.wait(1000);  // the fly-in into the bag holds the input lock
  Gamevar::instance().resets();
  // Leaves pg1 and enters it again, so the item is shown according to the cleared flag.
  rig.show("pg2");
  rig.show("pg1");
  EXPECT_TRUE(rig.clip(obj).visible());
  rig.tap(obj);
  EXPECT_TRUE(Gamevar::instance().get("t1"));
}

// No frame is advanced between show and the checks, so the item must be hidden as soon as the room
// appears. Item 10 shows that t3 hides only its own item.
TEST(Pickup, ASavedTakenFlagShowsTheSpotEmptyFromTheFirstFrame) {
  RoomRig rig;
  Gamevar::instance().save("t3", true);  // item 3 lies in "pg3"
  rig.show("pg3");
  EXPECT_FALSE(rig.clip(objOf("Symbol145_281")).visible());
  EXPECT_FALSE(rig.clip(objOf("Symbol145_281")).hasListener(EventType::Tap));
  EXPECT_TRUE(rig.clip(objOf("Symbol148_286")).visible());  // item 10 beside it is still there
}

TEST(Pickup, EachClassGivesItsOwnItem) {
  const std::pair<const char*, int> someRows[] = {{"Symbol126_212", 1},  {"Symbol108_57", 12},
                                                  {"Symbol2_63", 29},    {"Symbol146_283", 36},
                                                  {"Symbol132_247", 43}, {"Symbol157_36", 53}};
  for (const auto& [cls, item] : someRows) {
    RoomRig rig;
    rig.show(pickupRoom(item));
    rig.tap(objOf(cls));
    std::vector<int> taken;
    // Reads the whole family, 1 to 65, so a class that sets a wrong flag or an extra one fails as
    // well: for Symbol108_57 the list must be exactly 12.
    for (int n = 1; n <= 65; ++n)
      if (Gamevar::instance().get(Family::Taken, n)) taken.push_back(n);
    EXPECT_THAT(taken, ElementsAre(item)) << cls;
  }
}

TEST(Pickup, TheTapAlsoReachesTheRouterAndChangesNoFrame) {
  RoomRig rig;
  rig.tap(objOf("Symbol126_212"));
  EXPECT_EQ(rig.play().currentLabel(), "pg1");
}

}  // namespace
}  // namespace pv::testing
