// A box whose padlock is shut never opens a panel that cannot be solved: in the real game,
// a press on the box opens its padlock (the flag saved in that very commit, the lock's
// sound and its opening), not the panel; the next press opens the panel. The tool cabinet
// in its chains opens one padlock a press, then its dials. With the padlocks open, a press
// opens the panel at once.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

struct Padlock {
  const char* cls;
  const char* flag;
};

struct PadlockedBox {
  const char* what;
  const char* room;
  const char* box;    // the panel hotspot, as the room names it
  const char* panel;  // the slot of its panel
  std::vector<Padlock> padlocks;
};

const PadlockedBox kBoxes[] = {
    {"the bread bin", "pg2", "pz1", "pz10", {{"Symbol8copy13_71", "win11click"}}},
    {"the clock case", "zoomclock", "pz2", "pz20", {{"Symbol118_78", "win3click"}}},
    {"the bench box", "pg5", "pz3", "pz30", {{"Symbol30copy_75", "win2click"}}},
    {"the bedside box", "pg6", "pz3", "pz30", {{"Symbol2copy48_73", "win1click"}}},
    {"the tool cabinet",
     "pg5",
     "pz1",
     "pz10",
     {{"Symbol27_81", "win4click"},
      {"Symbol27copy_83", "win5click"},
      {"Symbol27copy2_84", "win6click"},
      {"Symbol27copy3_85", "win7click"}}},
};

void showRoom(ShellRig& rig, const std::string& room) {
  rig.play().gotoAndStop(room);
  rig.wait(0);
}

// The keys of the store's last commit.
std::vector<std::string> lastCommit(ShellRig& rig) {
  std::vector<std::string> keys;
  const auto& commits = rig.memory().commits();
  if (!commits.empty())
    for (const auto& [key, value] : commits.back()) keys.push_back(key);
  return keys;
}

TEST(PadlockedBoxes, APressOnTheBoxOpensItsShutPadlockAndTheNextPressItsPanel) {
  for (const PadlockedBox& b : kBoxes) {
    SCOPED_TRACE(b.what);
    ShellRig rig;
    rig.toPlayPage();
    showRoom(rig, b.room);
    const std::string box = std::string(b.box) + ".hits";
    Clip& panel = rig.clip(b.panel);
    for (const Padlock& lock : b.padlocks) {
      SCOPED_TRACE(lock.cls);
      Clip& padlock = rig.clip(std::string("@") + lock.cls);
      ASSERT_EQ(padlock.currentFrame(), 1) << "shut";
      const size_t soundsBefore = rig.trace().of("sound", {{"name", "lockopensound"}}).size();
      const Point at = rig.pointOf(box);
      rig.engine.input().press(at);
      rig.wait(0);
      EXPECT_TRUE(Gamevar::instance().get(lock.flag));
      EXPECT_THAT(lastCommit(rig), ::testing::ElementsAre(lock.flag)) << "saved as it opens";
      EXPECT_EQ(rig.trace().of("sound", {{"name", "lockopensound"}}).size(), soundsBefore + 1);
      EXPECT_EQ(padlock.currentFrame(), 2) << "it opens";
      EXPECT_EQ(panel.currentFrame(), 1) << "the panel stays shut";
      EXPECT_FALSE(rig.play().zoomsvar());
      rig.engine.input().release(at);  // the chains' padlocks hold the input lock meanwhile
      rig.wait(1000);
      EXPECT_EQ(padlock.currentFrame(), padlock.totalFrames()) << "it rests open";
    }
    ASSERT_EQ(rig.run("tap " + box + "\n"), "");
    EXPECT_EQ(panel.currentFrame(), 2) << "the next press opens the panel";
    EXPECT_TRUE(rig.play().zoomsvar());
  }
}

TEST(PadlockedBoxes, WithItsPadlocksOpenAPressOpensThePanelAndNothingElse) {
  for (const PadlockedBox& b : kBoxes) {
    SCOPED_TRACE(b.what);
    std::vector<std::string> flags;
    for (const Padlock& lock : b.padlocks) flags.push_back(lock.flag);
    ShellRig rig;
    rig.continueToPlayPage(flags);
    showRoom(rig, b.room);
    const size_t commits = rig.memory().commits().size();
    ASSERT_EQ(rig.run(std::string("tap ") + b.box + ".hits\n"), "");
    EXPECT_EQ(rig.clip(b.panel).currentFrame(), 2);
    EXPECT_EQ(rig.memory().commits().size(), commits) << "nothing saved";
    EXPECT_TRUE(rig.trace().of("sound", {{"name", "lockopensound"}}).empty());
  }
}

}  // namespace
}  // namespace pv::testing
