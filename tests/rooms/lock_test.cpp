// Locks: a tap opens each lock once, with its sound, its input lock and its rest on the
// last frame; an open lock shows open at once on later visits; the four-lock set moves
// its container on exactly once, when the last of its four locks has opened; a room's view
// of a lock opened in a close-up shows that lock, and only that one, shut or open.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/lock.h"
#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The input lock frames are inclusive at both ends. A lockFrom of 0 marks a lock that opens
// without taking the input lock, and the expected list of locked frames is then empty.
struct LockCase {
  const char* cls;
  const char* room;
  const char* flag;
  int lockFrom, lockTo;  // frames shown with the input lock on (0, 0: none)
  int last;
};

// In the rows that take the input lock, it is let go two frames before the rest: 13 and 15, 14 and
// 16, 15 and 17, 9 and 11. A change to the length of an opening has to move both numbers.
const LockCase kLocks[] = {
    {"Symbol2copy48_73", "pg4", "win1click", 0, 0, 12},
    {"Symbol30copy_75", "pg4", "win2click", 0, 0, 12},
    {"Symbol118_78", "pg4", "win3click", 0, 0, 12},
    {"Symbol8copy13_71", "pg4", "win11click", 0, 0, 12},
    {"Symbol27_81", "pg5", "win4click", 2, 13, 15},
    {"Symbol27copy_83", "pg5", "win5click", 2, 13, 15},
    {"Symbol27copy2_84", "pg5", "win6click", 2, 13, 15},
    {"Symbol27copy3_85", "pg5", "win7click", 2, 13, 15},
    {"Symbol84_149", "pg6", "win8click", 2, 14, 16},
    {"Symbol92_223", "pg6", "win9click", 2, 15, 17},
    {"Symbol88_33", "pg7", "win10click", 2, 9, 11},
};

// The @ form finds a clip by its class, so the tests need not know the name it has in its room.
std::string lockPath(const LockCase& c) {
  return std::string("@") + c.cls;
}

TEST(Lock, ATapOpensItOnceWithItsSoundAndLockAndItRestsOnItsLastFrame) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.cls);
    // A new rig for each row keeps the sounds of one lock out of the list checked for the next.
    RoomRig rig;
    rig.show(c.room);
    Clip& lock = rig.clip(lockPath(c));
    ASSERT_EQ(lock.currentFrame(), 1);
    rig.tap(lockPath(c) + ".m");
    EXPECT_TRUE(Gamevar::instance().get(c.flag));
    EXPECT_TRUE(rig.saved(c.flag));
    EXPECT_EQ(lock.currentFrame(), 2);
    std::vector<int> locked;
    // Each pass samples before it advances, so the first sample is frame 2, just after the tap.
    // The 12 passes beyond the last frame would catch a lock that plays on or takes the input
    // again.
    for (int i = 0; i < c.last + 12; ++i) {
      if (rig.locked()) locked.push_back(lock.currentFrame());
      // At i = 3 the lock shows frame 5. The rows with an input lock hold it then, so the second
      // tap is made in the "pg4" rows, where nothing but the lock itself can refuse it.
      if (i == 3 && !rig.locked()) rig.tap(lockPath(c) + ".m");  // a second tap does nothing
      rig.frames(1);
    }
    std::vector<int> expected;
    // The test of lockFrom in the condition keeps 0, 0 from adding a frame 0. A row with 2, 13
    // gives the twelve frames 2 to 13.
    for (int f = c.lockFrom; c.lockFrom && f <= c.lockTo; ++f) expected.push_back(f);
    EXPECT_EQ(locked, expected);
    EXPECT_EQ(lock.currentFrame(), c.last);
    EXPECT_FALSE(lock.isPlaying());
    // Exactly one sound also proves that the second tap did not start the opening again.
    EXPECT_THAT(rig.effects(), ElementsAre("lockopensound"));
  }
}

TEST(Lock, AnOpenLockShowsOpenAtOnceAndTakesNoTap) {
  for (const LockCase& c : kLocks) {
    SCOPED_TRACE(c.cls);
    RoomRig rig;
    // The flag must be set before the room is shown, because the case here is a lock that finds
    // itself already open.
    Gamevar::instance().save(c.flag, true);
    rig.show(c.room);
    Clip& lock = rig.clip(lockPath(c));
    EXPECT_EQ(lock.currentFrame(), c.last);
    EXPECT_FALSE(lock.child("m")->hasListener(EventType::Tap));
    // The frames run on to tell a lock at rest on its last frame from one that is just passing it.
    rig.frames(3);
    EXPECT_EQ(lock.currentFrame(), c.last);
    EXPECT_THAT(rig.effects(), IsEmpty());
  }
}

struct ViewCase {
  const char* view;
  const char* room;
  const char* lock;  // in the rig, all in "pg6"
};

const ViewCase kViews[] = {
    {"ParlourWindow", "pg1", "Symbol84_149"},
    {"KitchenChest", "pg2", "Symbol92_223"},
};

TEST(LockView, ShowsItsOwnLockShutUntilItOpensThenOpenOnEveryVisit) {
  for (const ViewCase& opened : kViews) {
    SCOPED_TRACE(opened.lock);
    RoomRig rig;
    // Both views are seen shut before the tap, so a later frame 2 can come only from the opening
    // in between.
    for (const ViewCase& c : kViews) {
      rig.show(c.room);
      EXPECT_EQ(rig.clip(std::string("@") + c.view).currentFrame(), 1) << c.view;
    }
    rig.show("pg6");
    rig.tap(std::string("@") + opened.lock + ".m");
    // Twenty frames outlast the longer of the two openings, which needs 15 more frames to get from
    // 2 to 17.
    rig.frames(20);
    for (const ViewCase& c : kViews) {
      rig.show(c.room);
      rig.frames(3);
      Clip& view = rig.clip(std::string("@") + c.view);
      // Comparing addresses works because both loops take references into the same array. With
      // copies, no row would match and frame 1 would be expected everywhere.
      EXPECT_EQ(view.currentFrame(), &c == &opened ? 2 : 1) << c.view;
      EXPECT_FALSE(view.isPlaying()) << c.view;
    }
  }
}

// How many times the four-lock set's container entered its frame 2.
size_t containerMoves(RoomRig& rig) {
  // The trace is searched by clip name, so a test must give the container the trace name
  // "fourlocks" before the move it wants counted.
  return rig.traced("frame", {{"clip", "fourlocks"}, {"frame", 2}}).size();
}

// The wait covers the whole opening of a "pg5" lock, frames 2 to 15, and with it the input lock
// that ends after frame 13. A shorter wait could lose the next tap.
void openAndWait(RoomRig& rig, const char* cls) {
  rig.tap(std::string("@") + cls + ".m");
  rig.frames(20);
}

// The last lock to open here is Symbol27copy_83, and in the next test it is Symbol27copy2_84, so
// the move cannot hang on one particular lock.
TEST(FourLockSet, OpeningAllFourInOneVisitMovesTheContainerOnceAtTheEndOfTheLast) {
  RoomRig rig;
  rig.show("pg5");
  Clip& set = rig.clip("fourlocks");
  set.setTraceName("fourlocks");
  openAndWait(rig, "Symbol27copy2_84");
  openAndWait(rig, "Symbol27_81");
  openAndWait(rig, "Symbol27copy3_85");
  EXPECT_EQ(set.currentFrame(), 1);
  rig.tap("@Symbol27copy_83.m");
  Clip& last = rig.clip("@Symbol27copy_83");
  // The loop ends with the lock on frame 13 and the container checked at that frame too. The
  // single step after it therefore pins the move to frame 14, one before the lock's rest on 15.
  while (last.currentFrame() < 13) {
    rig.frames(1);
    ASSERT_EQ(set.currentFrame(), 1) << "lock frame " << last.currentFrame();
  }
  rig.frames(1);  // frame 14
  EXPECT_EQ(set.currentFrame(), 2);
  EXPECT_FALSE(set.isPlaying());
  rig.frames(20);
  EXPECT_EQ(set.currentFrame(), 2);
  // The frame number cannot show a repeated move to the frame already shown, so the entries in the
  // trace are counted as well.
  EXPECT_EQ(containerMoves(rig), 1u);
}

TEST(FourLockSet, ThreeOpenBeforeAVisitAndTheFourthOpenedThenMovesTheContainer) {
  RoomRig rig;
  // The flag left out is win6click, so Symbol27copy2_84 is the one that still shows frame 1 below.
  for (const char* f : {"win4click", "win5click", "win7click"}) Gamevar::instance().save(f, true);
  rig.show("pg5");
  Clip& set = rig.clip("fourlocks");
  EXPECT_EQ(set.currentFrame(), 1);
  EXPECT_FALSE(set.isPlaying());
  EXPECT_EQ(rig.clip("@Symbol27_81").currentFrame(), 15);
  EXPECT_EQ(rig.clip("@Symbol27copy_83").currentFrame(), 15);
  EXPECT_EQ(rig.clip("@Symbol27copy2_84").currentFrame(), 1);
  EXPECT_EQ(rig.clip("@Symbol27copy3_85").currentFrame(), 15);
  openAndWait(rig, "Symbol27copy2_84");
  EXPECT_EQ(set.currentFrame(), 2);
}

TEST(FourLockSet, AllFourOpenBeforeAVisitShowTheContainerOnItsFrame2AndOpenNothing) {
  RoomRig rig;
  for (const char* f : {"win4click", "win5click", "win6click", "win7click"})
    Gamevar::instance().save(f, true);
  rig.show("pg5");
  EXPECT_EQ(rig.clip("fourlocks").currentFrame(), 2);
  EXPECT_FALSE(rig.locked());
  EXPECT_THAT(rig.effects(), IsEmpty());
}

}  // namespace
}  // namespace pv::testing
