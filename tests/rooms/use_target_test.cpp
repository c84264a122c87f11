// Use targets: each locked animation's lock window, sounds and stop frame; free
// animations and completions coming to rest on their last frame; the restored look of
// a target whose item was used before the visit.

#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What one run of an animation showed, frame by frame.
struct AnimationRun {
  // One entry is added per look, in order, so a frame shown twice under the lock appears twice and
  // no longer matches a plain range.
  std::vector<int> lockedFrames;                   // frames shown with the input lock on
  std::map<int, std::vector<std::string>> sounds;  // frame -> effects it played
  int restsOn = 0;
  bool stopped = false;
};

// Plays `target` from frame 2, as a drop does, and lets `frames` more frames pass.
AnimationRun playFromFrame2(RoomRig& rig, const std::string& target, int frames) {
  // Effects already heard before the run are skipped: `heard` marks how far the list has been
  // read, and each look credits only the newer entries to the frame now showing. A frame without
  // an effect gets no key in `sounds`.
  Clip& clip = rig.clip(target);
  AnimationRun run;
  size_t heard = rig.effects().size();
  auto look = [&] {
    const int f = clip.currentFrame();
    if (rig.locked()) run.lockedFrames.push_back(f);
    const std::vector<std::string> now = rig.effects();
    for (size_t i = heard; i < now.size(); ++i) run.sounds[f].push_back(now[i]);
    heard = now.size();
  };
  clip.gotoAndPlay(2);
  // Frame 2 is looked at before the engine runs; otherwise its sound would be credited to the next
  // frame and its lock would be missed.
  look();
  for (int i = 0; i < frames; ++i) {
    rig.shell.engine.runFrames(1);
    look();
  }
  run.restsOn = clip.currentFrame();
  run.stopped = !clip.isPlaying();
  return run;
}

// Both ends are included, and the result is empty when `to` is below `from`.
std::vector<int> framesFromTo(int from, int to) {
  std::vector<int> out;
  for (int f = from; f <= to; ++f) out.push_back(f);
  return out;
}

struct LockedCase {
  const char* target;
  int item;
  const char* sound;  // on frame 2
  // Frames on which objhit plays once each.
  std::vector<int> objhit;
  // lockOff is the first frame shown with the lock off again, and last is the frame the clip stops
  // on. In each row last is lockOff + 1.
  int lockOff, last;
};

const LockedCase kLocked[] = {
    {"chillys", 46, "knife", {}, 39, 40},          {"doors2", 53, "doorsound", {}, 15, 16},
    {"balls", 41, "doorsound", {}, 14, 15},        {"lockss", 51, "doorsound", {}, 14, 15},
    {"boxsd1", 52, nullptr, {}, 29, 30},           {"brushes", 44, nullptr, {}, 40, 41},
    {"srewdrives", 45, nullptr, {}, 20, 21},       {"doors5", 49, "doorsound", {}, 14, 15},
    {"axesd", 47, nullptr, {7, 15, 24}, 29, 30},   {"boxs5", 50, "boxopensound", {}, 26, 27},
    {"hammers", 48, nullptr, {7, 16, 25}, 30, 31}, {"waters", 12, "water", {}, 68, 69},
};

TEST(LockedAnimation, EachHoldsTheLockFromFrame2ToItsLockOffFrameAndStopsOnItsLastFrame) {
  for (const LockedCase& c : kLocked) {
    SCOPED_TRACE(c.target);
    RoomRig rig;
    rig.show(targetRooms().at(c.target));
    ASSERT_EQ(rig.clip(c.target).currentFrame(), 1);
    // The flag is saved only after the room is shown. Saved earlier, it would put the target on
    // its last frame from the start, as the next test shows.
    ASSERT_TRUE(Gamevar::instance().save("h", c.item, true));
    // Getting from frame 2 to the last takes last - 2 frames, so 12 are left over to catch a clip
    // that loops or runs on. For chillys, 50 frames pass and frame 40 is reached after 38.
    const AnimationRun run = playFromFrame2(rig, c.target, c.last + 10);
    // For chillys this is 2 to 38: the lock is already on at frame 2 and already off when frame 39
    // shows.
    EXPECT_EQ(run.lockedFrames, framesFromTo(2, c.lockOff - 1));
    std::map<int, std::vector<std::string>> sounds;
    // A key is made only when there is a sound, since an empty entry for frame 2 would differ from
    // a run that played nothing.
    if (c.sound) sounds[2] = {c.sound};
    for (int f : c.objhit) sounds[f] = {"objhit"};
    EXPECT_EQ(run.sounds, sounds);
    EXPECT_EQ(run.restsOn, c.last);
    EXPECT_TRUE(run.stopped);
    EXPECT_FALSE(rig.locked());
  }
}

TEST(LockedAnimation, EachShowsItsLastFrameAtOnceWhenItsItemWasUsedBefore) {
  for (const LockedCase& c : kLocked) {
    SCOPED_TRACE(c.target);
    RoomRig rig;
    Gamevar::instance().save("h", c.item, true);
    // Counted before the room is shown, so that any lock call made while restoring the look, on or
    // off, changes the number.
    const size_t locks = rig.shell.trace().of("lock", Json::object()).size();
    rig.show(targetRooms().at(c.target));
    EXPECT_EQ(rig.clip(c.target).currentFrame(), c.last);
    // A clip placed on its last frame but left playing would move away during these frames.
    rig.shell.engine.runFrames(3);
    EXPECT_EQ(rig.clip(c.target).currentFrame(), c.last);
    EXPECT_THAT(rig.effects(), IsEmpty());
    EXPECT_EQ(rig.shell.trace().of("lock", Json::object()).size(), locks);
  }
}

TEST(LockedAnimation, DuringWatersEveryTapIsIgnoredUntilItsLockOffFrame) {
  RoomRig rig;
  rig.show("pg7");
  const std::string obj = "@Symbol120_187.obj";  // item 7 lies in "pg7"
  const Point spot = rig.shell.pointOf(obj);
  Gamevar::instance().save("h12", true);
  rig.clip("waters").gotoAndPlay(2);
  // Taps are tried from frame 2 up to 66. The loop ends on frame 67, and one more frame brings 68,
  // the lockOff of waters in the table.
  while (rig.clip("waters").currentFrame() < 67) {
    rig.shell.tapAt(spot);
    ASSERT_FALSE(Gamevar::instance().get("t7")) << "frame " << rig.clip("waters").currentFrame();
    rig.shell.engine.runFrames(1);
  }
  rig.shell.engine.runFrames(1);
  ASSERT_EQ(rig.clip("waters").currentFrame(), 68);
  // The same spot now takes the item, which shows that the earlier taps failed because of the lock
  // and not because they missed.
  rig.shell.tapAt(spot);
  EXPECT_TRUE(Gamevar::instance().get("t7"));
}

TEST(LockedAnimation, AnOpenDoorsPassageLeadsToItsRoomNowAndOnLaterVisits) {
  RoomRig rig;
  Gamevar::instance().save("h53", true);
  playFromFrame2(rig, "doors2", 20);
  rig.tap("doors2.pg2");
  EXPECT_EQ(rig.play().currentLabel(), "pg2");
  // Returning to the room builds the door's look from the saved h53 instead of from the animation
  // just played, and the passage must work there too.
  rig.show("pg1");
  rig.tap("doors2.pg2");
  EXPECT_EQ(rig.play().currentLabel(), "pg2");
}

TEST(FreeAnimation, PlaysWithoutLockOrSoundAndComesToRestOnItsLastFrame) {
  const std::pair<const char*, int> rows[] = {{"leafs", 42}, {"redds", 40}};
  for (const auto& [target, item] : rows) {
    SCOPED_TRACE(target);
    RoomRig rig;
    rig.show(targetRooms().at(target));
    Gamevar::instance().save("h", item, true);
    // Frame 24 is reached after 22 of the 40 frames, and the other 18 show that the clip stays
    // there.
    const AnimationRun run = playFromFrame2(rig, target, 40);
    EXPECT_THAT(run.lockedFrames, IsEmpty());
    EXPECT_THAT(run.sounds, IsEmpty());
    EXPECT_EQ(run.restsOn, 24);
    EXPECT_TRUE(run.stopped);
  }
}

TEST(FreeAnimation, WhileItPlaysItIsOffFrame1) {
  RoomRig rig;
  rig.show("pg5");
  Gamevar::instance().save("h42", true);
  rig.clip("leafs").gotoAndPlay(2);
  // These 22 frames lead from frame 2 to the last one, 24, so a clip that wrapped round to its
  // start on the way would be caught.
  for (int i = 0; i < 22; ++i) {
    rig.shell.engine.runFrames(1);
    EXPECT_NE(rig.clip("leafs").currentFrame(), 1);
  }
}

}  // namespace
}  // namespace pv::testing
