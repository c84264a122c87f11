// Panel hotspots and dial panels: a hotspot opens its panel; the dials solve it only with
// its precondition, and a precondition that comes true later needs a dial pressed again;
// success saves the flag, removes the used-up items, and 250 ms later plays the hotspot
// and closes the panel. `zoomsvar` is true exactly while a panel is open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/dial_panel.h"
#include "rooms/panel_hotspot.h"
#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The room of a placed puzzle object.
std::string roomOf(const std::string& cls) {
  for (const PuzzlePlace& p : puzzlePlaces())
    if (cls == p.cls) return p.room;
  throw std::runtime_error("the rig does not place " + cls);
}

std::string dial(int k) {
  return "dd" + std::to_string(k);
}

// Presses dial k of the open panel in `slot` until it shows `frame`.
void turnTo(RoomRig& rig, const std::string& slot, int k, int frame) {
  Clip& d = rig.clip(slot + "." + dial(k));
  for (int i = 0; d.currentFrame() != frame; ++i) {
    ASSERT_LT(i, 20) << "dial " << k << " never shows " << frame;
    rig.press(slot + "." + dial(k));
  }
}

// The icons removed since the trace began.
std::vector<std::string> removed(RoomRig& rig) {
  std::vector<std::string> out;
  for (const Json& e : rig.traced("inventory", {{"op", "objremfn"}}))
    out.push_back(e["icon"].get<std::string>());
  return out;
}

struct DialCase {
  const DialPanelRow& row;
  std::string slot, hotspot;  // "pz10" and "pz1", or "pz20" and "pz2"
};

std::vector<DialCase> dialCases() {
  std::vector<DialCase> out;
  for (const DialPanelRow& row : dialPanelRows()) {
    const std::string hotspot = row.roomObject;
    out.push_back({row, hotspot + "0", hotspot});
  }
  return out;
}

TEST(DialPanel, EachIsSolvedOnlyWithItsPreconditionAndThenByADialPressedAgain) {
  for (const DialCase& c : dialCases()) {
    SCOPED_TRACE(c.row.className);
    RoomRig rig;
    for (Flag f : c.row.precondition) Gamevar::instance().save(f, false);
    rig.show(roomOf(c.row.className));
    Clip& panel = rig.clip(c.slot);
    Clip& hotspot = rig.clip(c.hotspot);
    ASSERT_EQ(panel.className(), c.row.className);
    // Opened as its hotspot opens it: a press on a box whose padlock is shut opens the
    // padlock instead, but the panel's own test of its precondition stands all the same.
    Panel::open(&rig.play(), c.slot);
    ASSERT_EQ(panel.currentFrame(), 2);
    EXPECT_TRUE(rig.zoomsvar());

    // Every dial right, the precondition false: nothing happens.
    const size_t k = c.row.ansArr.size();
    rig.press(c.slot + ".dd1");  // at least one press, so the answer is tested
    for (size_t i = 1; i <= k; ++i) turnTo(rig, c.slot, static_cast<int>(i), c.row.ansArr[i - 1]);
    EXPECT_FALSE(Gamevar::instance().get(c.row.solved));
    EXPECT_EQ(panel.currentFrame(), 2);
    EXPECT_TRUE(rig.zoomsvar());

    // The precondition comes true: the dials are still right, but only a press tests them,
    // and that press moves a dial off its answer.
    for (Flag f : c.row.precondition) Gamevar::instance().save(f, true);
    rig.press(c.slot + ".dd1");
    EXPECT_FALSE(Gamevar::instance().get(c.row.solved));
    turnTo(rig, c.slot, 1, c.row.ansArr[0]);

    EXPECT_TRUE(Gamevar::instance().get(c.row.solved));
    EXPECT_TRUE(rig.saved(c.row.solved.name()));
    EXPECT_FALSE(rig.zoomsvar());
    std::vector<std::string> icons;
    for (int item : c.row.itemsRemoved) icons.push_back("i" + std::to_string(item));
    EXPECT_THAT(removed(rig), ElementsAreArray(icons));
    // Presses after success are ignored.
    const int before = rig.clip(c.slot + ".dd2").currentFrame();
    rig.press(c.slot + ".dd2");
    EXPECT_EQ(rig.clip(c.slot + ".dd2").currentFrame(), before);

    rig.wait(249);
    EXPECT_EQ(panel.currentFrame(), 2);
    EXPECT_EQ(hotspot.currentFrame(), 1);
    rig.wait(2);
    EXPECT_EQ(panel.currentFrame(), 1);
    EXPECT_EQ(hotspot.currentFrame(), 2);
    rig.frames(40);
    EXPECT_EQ(hotspot.currentFrame(), hotspot.totalFrames());
    EXPECT_FALSE(hotspot.isPlaying());
    EXPECT_FALSE(rig.zoomsvar());
  }
}

TEST(DialPanel, EachDialPressTurnsOneDialOnePositionWithASound) {
  RoomRig rig;
  Gamevar::instance().save("win11click", true);  // the bread bin's padlock open
  rig.show("pg3");                               // Symbol33copy_190, five digit dials
  rig.press("pz1.hits");
  rig.press("pz10.dd3");
  rig.press("pz10.dd3");
  rig.press("pz10.dd5");
  std::vector<int> shown;
  for (int k = 1; k <= 5; ++k) shown.push_back(rig.clip("pz10." + dial(k)).currentFrame());
  EXPECT_THAT(shown, ElementsAreArray({1, 1, 3, 1, 2}));
  EXPECT_THAT(rig.effects(), ElementsAreArray({"buttonlock", "buttonlock", "buttonlock"}));
  rig.frames(10);
  EXPECT_EQ(rig.clip("pz10.dd3").currentFrame(), 3);  // dials never play by themselves
}

TEST(DialPanel, OpenedOnceSolvedItShowsItsSolvedLookIgnoresTheDialsAndClosesByItsExit) {
  for (const DialCase& c : dialCases()) {
    SCOPED_TRACE(c.row.className);
    RoomRig rig;
    Gamevar::instance().save(c.row.solved, true);
    rig.show(roomOf(c.row.className));
    Clip& hotspot = rig.clip(c.hotspot);
    EXPECT_EQ(hotspot.currentFrame(), hotspot.totalFrames());
    EXPECT_FALSE(hotspot.child("hits")->hasListener(EventType::Press));
    Clip& panel = rig.clip(c.slot);
    panel.gotoAndStop(2);  // as its hotspot opens it
    EXPECT_EQ(panel.currentFrame(), DialPanel::kLast);
    EXPECT_TRUE(rig.zoomsvar());
    rig.press(c.slot + ".exitbtn");
    EXPECT_EQ(panel.currentFrame(), 1);
    EXPECT_FALSE(rig.zoomsvar());
    EXPECT_THAT(rig.effects(), IsEmpty());
  }
}

TEST(DialPanel, Symbol53copy292RemovesTheFourPaperPiecesWhetherHeldOrNot) {
  RoomRig rig;
  for (const char* f : {"win4click", "win5click", "win6click", "win7click"})
    Gamevar::instance().save(f, true);
  Gamevar::instance().save("i7", true);  // only one of the four is held
  rig.show("pg6");
  rig.press("pz1.hits");
  for (int k = 1; k <= 4; ++k) turnTo(rig, "pz10", k, dialPanelRows()[5].ansArr[k - 1]);
  EXPECT_TRUE(Gamevar::instance().get("clickNum8_Corrected"));
  EXPECT_THAT(removed(rig), ElementsAreArray({"i6", "i7", "i8", "i9"}));
}

TEST(DialPanel, SolvedJustBeforeItsRoomIsLeftItPlaysNothingInTheNextRoom) {
  RoomRig rig;
  rig.show("pg1");  // Symbol189copy_265: Clue4_Saw is set as the play screen starts
  rig.press("pz1.hits");
  for (int k = 2; k <= 8; k += 2) turnTo(rig, "pz10", k, 2);
  ASSERT_TRUE(Gamevar::instance().get("clickNum7_Corrected"));
  rig.show("pg2");
  rig.wait(300);
  EXPECT_EQ(rig.clip("pz1").currentFrame(), 1);  // pg2's own hotspot stays shut
  EXPECT_FALSE(rig.clip("pz1").isPlaying());
  EXPECT_FALSE(rig.zoomsvar());
  rig.show("pg1");
  EXPECT_EQ(rig.clip("pz1").currentFrame(), rig.clip("pz1").totalFrames());
}

TEST(Zoomsvar, IsTrueExactlyWhileAPanelIsOpenByEveryWayInAndOut) {
  RoomRig rig;
  rig.show("pg2");
  EXPECT_FALSE(rig.zoomsvar());
  rig.press("pz1.hits");
  EXPECT_TRUE(rig.zoomsvar());
  rig.press("pz10.exitbtn");
  EXPECT_FALSE(rig.zoomsvar());
  EXPECT_EQ(rig.clip("pz10").currentFrame(), 1);

  rig.press("pz2.hits");  // the second slot of the room
  EXPECT_TRUE(rig.zoomsvar());
  EXPECT_EQ(rig.clip("pz20").currentFrame(), 2);
  rig.show("pg3");  // the room is left with the panel open
  EXPECT_FALSE(rig.zoomsvar());
  EXPECT_EQ(rig.clip("pz20").currentFrame(), 1);  // the next room's panel, closed
  rig.show("pg2");
  EXPECT_EQ(rig.clip("pz20").currentFrame(), 1);
  EXPECT_FALSE(rig.zoomsvar());
}

struct HotspotRun {
  std::vector<int> locked;
  std::vector<std::string> sounds;
  int restsOn = 0;
};

TEST(PanelHotspot, EachPlaysItsOpeningFromFrame2AndRestsOnItsLastFrame) {
  for (const PanelHotspotRow& row : panelHotspotRows()) {
    SCOPED_TRACE(row.className);
    RoomRig rig;
    rig.show(roomOf(row.className));
    Clip& hotspot = rig.clip(std::string("@") + row.className);
    Gamevar::instance().save(row.flag, true);  // as its panel's success does
    hotspot.gotoAndPlay(2);
    HotspotRun run;
    for (int i = 0; i < row.last + 10; ++i) {
      if (rig.locked()) run.locked.push_back(hotspot.currentFrame());
      rig.frames(1);
    }
    std::vector<int> expected;
    for (int f = 2; row.animated && f < row.lockOff; ++f) expected.push_back(f);
    EXPECT_EQ(run.locked, expected);
    EXPECT_EQ(rig.effects(),
              row.animated ? std::vector<std::string>{"boxopensound"} : std::vector<std::string>{});
    EXPECT_EQ(hotspot.currentFrame(), row.last);
    EXPECT_FALSE(hotspot.isPlaying());
  }
}

}  // namespace
}  // namespace pv::testing
