// The sequence panel (its counter, its resets, its lamps, the eggs it needs, its 501 ms completion,
// its buttons' press animation) and the nest: eggs shown from their flags, the egg places'
// input lock, item 43 given back after each of the first three eggs in the order of each
// egg form, and a full nest that no longer opens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/nest.h"
#include "rooms/room_rig.h"
#include "rooms/sequence_panel.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const std::vector<int> kSequence = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};

void placeEggs(int count) {
  for (int k = 1; k <= count; ++k) Gamevar::instance().save(eggFlag(k), true);
}

struct SequenceRig {
  // `saved`: flags that hold before the panel opens.
  explicit SequenceRig(const std::vector<std::string>& saved = {}) {
    for (const std::string& key : saved) Gamevar::instance().save(key, true);
    rig.show("pg5");
    rig.press("pz2.hits");
  }
  SequencePanel& panel() { return dynamic_cast<SequencePanel&>(rig.clip("pz20")); }
  void press(int nums) { rig.press("pz20.mc" + std::to_string(nums)); }
  void pressAll(const std::vector<int>& presses) {
    for (int n : presses) press(n);
  }
  RoomRig rig;
};

TEST(SequencePanel, CountsTheRightPressesAndAWrongPressStartsNoNewTry) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    int counts;
  };
  const Case cases[] = {
      {"nothing pressed", {}, 1},
      {"1, 1", {1, 1}, 3},
      {"1, 1, 1: the third is wrong and is not a new first press", {1, 1, 1}, 1},
      {"1, 2: wrong at once", {1, 2}, 1},
      {"a wrong press, then a new try", {1, 1, 1, 1, 1, 2}, 4},
      {"all but the last", std::vector<int>(kSequence.begin(), kSequence.end() - 1), 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SequenceRig s;
    s.pressAll(c.presses);
    EXPECT_EQ(s.panel().counts, c.counts);
    EXPECT_FALSE(Gamevar::instance().get("win15click"));
  }
}

// The lamps show what has been entered and never whether it was right: each pressed
// button's lamp stays on, a wrong press puts none out, and after as many presses as the
// order is long all go out together; a new opening starts dark.
TEST(SequencePanel, EachPressedButtonStaysLitUntilAWholeEntryIsMade) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    std::vector<bool> lit;  // lamps 1 to 4
  };
  const Case cases[] = {
      {"nothing pressed", {}, {false, false, false, false}},
      {"1", {1}, {true, false, false, false}},
      {"1, 3: the second is wrong, and both stay lit", {1, 3}, {true, false, true, false}},
      {"1, 1, 1: wrong, still lit", {1, 1, 1}, {true, false, false, false}},
      {"13 presses",
       std::vector<int>(kSequence.begin(), kSequence.end() - 1),
       {true, true, true, true}},
      {"14 wrong presses: all out", std::vector<int>(14, 4), {false, false, false, false}},
      {"14 presses and one more",
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2},
       {false, true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SequenceRig s;
    s.pressAll(c.presses);
    std::vector<bool> lit;
    for (int k = 1; k <= 4; ++k)
      lit.push_back(s.rig.clip("pz20.lit" + std::to_string(k)).visible());
    EXPECT_EQ(lit, c.lit);
    EXPECT_FALSE(Gamevar::instance().get("win15click"));
  }
  SequenceRig s;
  s.pressAll({1, 2});
  s.rig.press("pz20.exitbtn");
  s.rig.press("pz2.hits");
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(s.rig.clip("pz20.lit" + std::to_string(k)).visible()) << "opened anew, lamp " << k;
}

TEST(SequencePanel, AFullSequenceWithAnEggMissingSolvesNothingAndTheNextPressStartsAgain) {
  SequenceRig s;
  placeEggs(3);
  s.pressAll(kSequence);
  EXPECT_EQ(s.panel().counts, 15);
  EXPECT_FALSE(Gamevar::instance().get("win15click"));
  placeEggs(4);
  s.press(1);  // right as a first press, but after the full sequence
  EXPECT_EQ(s.panel().counts, 1);
  EXPECT_FALSE(Gamevar::instance().get("win15click"));
  s.pressAll(kSequence);
  EXPECT_TRUE(Gamevar::instance().get("win15click"));
}

TEST(SequencePanel, WithTheFourEggsTheSequenceSolvesItAndPz2Plays501msLater) {
  SequenceRig s;
  placeEggs(4);
  s.pressAll(kSequence);
  EXPECT_TRUE(Gamevar::instance().get("win15click"));
  EXPECT_TRUE(s.rig.saved("win15click"));
  EXPECT_FALSE(s.rig.zoomsvar());
  s.press(1);  // ignored once solved
  EXPECT_EQ(s.panel().counts, 15);
  Clip& hotspot = s.rig.clip("pz2");
  s.rig.wait(499);
  EXPECT_EQ(s.rig.clip("pz20").currentFrame(), 2);
  EXPECT_EQ(hotspot.currentFrame(), 1);
  s.rig.wait(3);
  EXPECT_EQ(s.rig.clip("pz20").currentFrame(), 1);
  EXPECT_NE(hotspot.currentFrame(), 1);
  s.rig.frames(20);
  EXPECT_EQ(hotspot.currentFrame(), hotspot.totalFrames());
}

TEST(SequencePanel, AButtonPlaysItsPressFromFrame2AndComesBackToRestOnFrame1) {
  SequenceRig s;
  Clip& button = s.rig.clip("pz20.mc3");
  s.press(3);
  EXPECT_EQ(button.currentFrame(), 2);
  s.rig.frames(2);
  const int during = button.currentFrame();
  s.press(3);  // counts, but does not restart the animation
  EXPECT_EQ(button.currentFrame(), during);
  s.rig.frames(button.totalFrames());
  EXPECT_EQ(button.currentFrame(), 1);
  EXPECT_FALSE(button.isPlaying());
  s.rig.frames(5);
  EXPECT_EQ(button.currentFrame(), 1);
  EXPECT_THAT(s.rig.effects(), ElementsAre("buttonlock", "buttonlock"));
}

TEST(SequencePanel, TheCounterStartsAgainOnEachOpening) {
  SequenceRig s;
  s.pressAll({1, 1, 2});
  EXPECT_EQ(s.panel().counts, 4);
  s.rig.press("pz20.exitbtn");
  EXPECT_FALSE(s.rig.zoomsvar());
  s.rig.press("pz2.hits");
  EXPECT_EQ(s.panel().counts, 1);
}

// The chest tells the player it waits for the nest: as it opens, mark k shows the egg
// (frame 2) exactly when egg place k of the nest is filled, and "Four eggs first" stands
// while any place is empty.
TEST(SequencePanel, ItsEggMarksShowWhichPlacesOfTheNestAreFilled) {
  struct Case {
    const char* what;
    std::vector<std::string> filled;
    std::vector<int> frames;  // marks egg1 to egg4
    bool wanting;
  };
  const Case cases[] = {
      {"an empty nest", {}, {1, 1, 1, 1}, true},
      {"the first place", {"t54"}, {2, 1, 1, 1}, true},
      {"the third place alone", {"t56"}, {1, 1, 2, 1}, true},
      {"all but the last", {"t54", "t55", "t56"}, {2, 2, 2, 1}, true},
      {"the second and the fourth", {"t55", "t57"}, {1, 2, 1, 2}, true},
      {"all four", {"t54", "t55", "t56", "t57"}, {2, 2, 2, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SequenceRig s(c.filled);
    std::vector<int> frames;
    for (int k = 1; k <= 4; ++k)
      frames.push_back(s.rig.clip("pz20.egg" + std::to_string(k)).currentFrame());
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(s.rig.clip("pz20.eggsfirst").visible(), c.wanting);
    s.rig.frames(3);
    EXPECT_EQ(s.rig.clip("pz20.egg1").currentFrame(), c.frames[0]) << "it stays";
  }
}

TEST(SequencePanel, OpenedOnceSolvedShowsItsSolvedLookAndIgnoresTheButtons) {
  RoomRig rig;
  Gamevar::instance().save("win15click", true);
  rig.show("pg5");
  Clip& panel = rig.clip("pz20");
  panel.gotoAndStop(2);
  EXPECT_EQ(panel.currentFrame(), SequencePanel::kLast);
  rig.press("pz20.exitbtn");
  EXPECT_EQ(panel.currentFrame(), 1);
  EXPECT_THAT(rig.effects(), IsEmpty());
}

// ---- the nest ----

std::vector<int> shownEggs(RoomRig& rig, const std::string& holder) {
  std::vector<int> out;
  for (int k = 1; k <= 4; ++k) {
    Clip& place = rig.clip(holder + "." + eggPlace(k));
    EXPECT_FALSE(place.isPlaying());
    if (place.currentFrame() == place.totalFrames()) out.push_back(k);
  }
  return out;
}

TEST(Nest, ShowsThePlacedEggsAndOpensItsPanelUntilAllFourAreIn) {
  RoomRig rig;
  Gamevar::instance().save("t55", true);
  Gamevar::instance().save("t57", true);
  rig.show("pg3");
  EXPECT_EQ(rig.clip("pz2").currentFrame(), 1);
  EXPECT_THAT(shownEggs(rig, "pz2"), ElementsAre(2, 4));
  rig.press("pz2.hits");
  EXPECT_TRUE(rig.zoomsvar());
  EXPECT_EQ(rig.clip("pz20").currentFrame(), 2);
  EXPECT_THAT(shownEggs(rig, "pz20"), ElementsAre(2, 4));
  rig.press("pz20.exitbtn");
  EXPECT_FALSE(rig.zoomsvar());
}

TEST(Nest, AFullNestRestsOnItsLastFrameAndOpensNothing) {
  RoomRig rig;
  placeEggs(4);
  rig.show("pg3");
  Clip& nest = rig.clip("pz2");
  EXPECT_EQ(nest.currentFrame(), nest.totalFrames());
  EXPECT_THAT(shownEggs(rig, "pz2"), ElementsAre(1, 2, 3, 4));
  EXPECT_FALSE(nest.child("hits") && nest.child("hits")->hasListener(EventType::Press));
}

// An egg laid on egg place k of the open panel with the egg not in the bag: the egg clip's
// own hand-back. (The drop rule leaves the egg in the bag while places are empty, and the
// clip then gives nothing: tests/play/drop_rules_test.cpp.)
void dropEgg(RoomRig& rig, int k) {
  Gamevar::instance().save("i43", false);
  Gamevar::instance().save(eggFlag(k), true);
  rig.clip("pz20." + eggPlace(k)).gotoAndPlay(2);
  rig.clip("pz2." + eggPlace(k)).gotoAndStop(rig.clip("pz2." + eggPlace(k)).totalFrames());
}

struct EggRun {
  std::vector<int> locked;         // frames before 38 of the egg place shown with the lock on
  bool lockedFrom38 = false;       // the lock was on again from frame 38 (the egg's fly-in)
  bool gaveBack = false;           // item 43 came back
  bool lockedWhileGiving = false;  // the input lock was still on when it came back
  int restsOn = 0;
};

EggRun dropAndWatch(RoomRig& rig, int k) {
  const size_t gives = rig.traced("inventory", {{"op", "clickFunction"}}).size();
  Clip& place = rig.clip("pz20." + eggPlace(k));
  dropEgg(rig, k);
  EggRun run;
  for (int i = 0; i < 45; ++i) {
    if (rig.locked()) {
      if (place.currentFrame() < 38)
        run.locked.push_back(place.currentFrame());
      else
        run.lockedFrom38 = true;
    }
    rig.frames(1);
  }
  run.restsOn = place.currentFrame();
  rig.shell.wait(1000);  // the given-back egg's fly-in and its cache refresh are over
  // The order of frame 38's two steps, from the trace.
  const TraceLog log = rig.shell.trace();
  bool lockOn = false;
  size_t seen = 0;
  for (const Json& e : log.all()) {
    if (e["ev"] == "lock") lockOn = e["on"].get<bool>();
    if (e["ev"] == "inventory" && e["op"] == "clickFunction" && ++seen > gives) {
      EXPECT_EQ(e["item"], 43);
      run.gaveBack = true;
      run.lockedWhileGiving = lockOn;
    }
  }
  return run;
}

TEST(Nest, EachOfTheFirstThreeEggsGivesItemBackAndTheFourthGivesNothing) {
  // egg1 and egg2 are Symbol196_172 (lock off, then the egg back); egg3 and egg4 are
  // Symbol196copy2_175 (the egg back, then lock off). Placed in two orders so that each
  // form is seen both giving back and placing the last egg.
  struct Case {
    std::vector<int> order;
  };
  const Case cases[] = {{{1, 3, 2, 4}}, {{4, 2, 3, 1}}};
  for (const Case& c : cases) {
    RoomRig rig;
    rig.show("pg3");
    rig.press("pz2.hits");
    for (size_t n = 0; n < c.order.size(); ++n) {
      const int k = c.order[n];
      SCOPED_TRACE("egg " + std::to_string(k) + " placed as egg number " + std::to_string(n + 1));
      const bool locksOffFirst = rig.clip("pz20." + eggPlace(k)).className() == "Symbol196_172";
      const EggRun run = dropAndWatch(rig, k);
      std::vector<int> frames;
      for (int f = 2; f <= 37; ++f) frames.push_back(f);
      EXPECT_EQ(run.locked, frames);
      EXPECT_EQ(run.restsOn, 39);
      EXPECT_EQ(run.gaveBack, n < 3);
      if (run.gaveBack) {
        EXPECT_EQ(run.lockedWhileGiving, !locksOffFirst);
      }
      // The fly-in of a given-back egg locks input until it lands; the form that gives
      // the egg back before switching the lock off frees input at once.
      EXPECT_EQ(run.lockedFrom38, run.gaveBack && locksOffFirst);
      EXPECT_FALSE(rig.locked());
    }
    EXPECT_THAT(shownEggs(rig, "pz2"), ElementsAre(1, 2, 3, 4));
  }
}

}  // namespace
}  // namespace pv::testing
