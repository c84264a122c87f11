// Moving through the play screen as a player does, in the real game: arrows, close-up
// hotspots and the back button, the music button, and the play timer.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

const std::string kToPlayPage = std::string(kPastIntro) + "tap Playgame1\ntap Playgame2\nwait 20\n";

// What one tap did: the sounds and play-screen frames traced from the tap up to the
// next press.
struct TapEffect {
  std::vector<std::string> sounds;
  std::vector<std::string> frames;  // "N label"
};

TapEffect effectOf(const TraceLog& trace, long tap) {
  TapEffect effect;
  const long next = trace.find("input", {{"op", "press"}}, tap + 1);
  for (const Json& e : trace.of("sound", Json::object(), tap, next))
    effect.sounds.push_back(e["name"]);
  for (const Json& e : trace.of("frame", {{"clip", "play"}}, tap, next))
    effect.frames.push_back(std::to_string(e["frame"].get<int>()) + " " +
                            e["label"].get<std::string>());
  return effect;
}

struct Step {
  const char* tap;
  const char* sound;
  const char* frame;  // "N label" shown after the tap
};

// Runs the taps one after another in a new game shown in room `from` and checks each
// tap's effect. The doors between the rooms open with their items; here the play screen
// is simply put in the room the walk starts from.
void playSteps(const std::string& from, const std::vector<Step>& steps) {
  ShellRig rig;
  rig.toPlayPage();
  if (from != "pg1") rig.play().gotoAndStop(from);
  for (const Step& s : steps) {
    const long before = static_cast<long>(rig.trace().size());
    ASSERT_EQ(rig.run(std::string("tap ") + s.tap + "\n"), "") << "tap " << s.tap;
    const TraceLog trace = rig.trace();
    TapEffect effect;
    for (const Json& e : trace.of("sound", Json::object(), before))
      effect.sounds.push_back(e["name"]);
    for (const Json& e : trace.of("frame", {{"clip", "play"}}, before))
      effect.frames.push_back(std::to_string(e["frame"].get<int>()) + " " +
                              e["label"].get<std::string>());
    EXPECT_THAT(effect.sounds, ElementsAre(s.sound)) << "tap " << s.tap;
    EXPECT_THAT(effect.frames, ElementsAre(s.frame)) << "tap " << s.tap;
  }
}

TEST(PlayNavigation, ArrowsPlayTheirSoundAndShowTheirRoom) {
  // Every arrow of the cottage: pg3 and pg4 lead on to pg6 and pg7 and back to the
  // kitchen and the parlour; the workshop pg5 has only its way back to the studio.
  playSteps("pg3", {{"pg4", "arrowsnd", "11 pg4"},
                    {"pg6", "arrowsnd", "13 pg6"},
                    {"pg7", "arrowsnd", "14 pg7"},
                    {"pg6", "arrowsnd", "13 pg6"},
                    {"pg4", "arrowsnd", "11 pg4"},
                    {"pg3", "arrowsnd", "10 pg3"},
                    {"pg2", "arrowsnd", "9 pg2"},
                    {"pg1", "arrowsnd", "2 pg1"}});
  playSteps("pg5", {{"pg4", "arrowsnd", "11 pg4"}});
}

TEST(PlayNavigation, BackButtonReturnsEachCloseUpToItsRoom) {
  // Frame 5 belongs to room pg2, the other close-ups to pg1.
  playSteps("pg1", {{"zoomshelf", "arrowsnd", "3 zoomshelf"},
                    {"downbtn", "Button", "2 pg1"},
                    {"zoomdesk", "arrowsnd", "4 zoomdesk"},
                    {"downbtn", "Button", "2 pg1"},
                    {"zoomclock", "arrowsnd", "6 zoomclock"},
                    {"downbtn", "Button", "2 pg1"},
                    {"zoomrug", "arrowsnd", "7 zoomrug"},
                    {"downbtn", "Button", "2 pg1"},
                    {"zoomwindow", "arrowsnd", "8 zoomwindow"},
                    {"downbtn", "Button", "2 pg1"}});
  playSteps("pg2", {{"zoomchest", "arrowsnd", "5 zoomchest"},
                    {"downbtn", "Button", "9 pg2"},
                    {"pg1", "arrowsnd", "2 pg1"}});
}

TEST(PlayNavigation, TapsBeforeTheStartUpAreNotRouted) {
  // Routing begins 10 ms after the play screen's first frame.
  const GameRun run =
      playHeadless(std::string(kPastIntro) +
                       "tap Playgame1\ntap Playgame2\ntap zoomshelf\nwait 10\ntap zoomshelf\n",
                   freshDir("nav-early"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const long early = run.trace.tapOn("zoomshelf", 0), late = run.trace.tapOn("zoomshelf", 1);
  ASSERT_GE(early, 0);
  ASSERT_GE(late, 0);
  EXPECT_TRUE(effectOf(run.trace, early).sounds.empty());
  EXPECT_TRUE(effectOf(run.trace, early).frames.empty());
  EXPECT_THAT(effectOf(run.trace, late).frames, ElementsAre("3 zoomshelf"));
}

TEST(PlayNavigation, NavigationChangesNoFlagAndWritesNothing) {
  const GameRun run = playHeadless(
      kToPlayPage + "tap zoomdesk\ntap downbtn\ntap zoomwindow\ntap downbtn\ntap zoomrug\n",
      freshDir("nav-flags"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const long firstTap = run.trace.tapOn("zoomdesk");
  ASSERT_GE(firstTap, 0);
  EXPECT_TRUE(run.trace.of("store", {{"op", "write"}}, firstTap).empty());
  EXPECT_EQ(trueFlags(run.gamevar()), std::set<std::string>{"Clue4_Saw"});
  EXPECT_EQ(run.dump["play"]["zoomsvar"], false);
  EXPECT_EQ(run.dump["play"]["label"], "zoomrug");
  EXPECT_EQ(run.dump["play"]["backFrame"], "pg1");
}

TEST(PlayMusic, MuteStopsTheMusicAndThenStartsItAgain) {
  const GameRun run = playHeadless(kToPlayPage + "press mute\nwait 1000\npress mute\nwait 1000\n",
                                   freshDir("mute"));
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const long first = run.trace.find("input", {{"op", "press"}, {"target", "mute"}});
  const long second = run.trace.find("input", {{"op", "press"}, {"target", "mute"}}, first + 1);
  ASSERT_GE(first, 0);
  ASSERT_GE(second, 0);
  // Music on from the play screen's start; the first press silences everything, the
  // second starts the music again.
  EXPECT_EQ(run.trace.of("music", {{"op", "start"}}, 0, first).size(), 1u);
  EXPECT_EQ(run.trace.of("stop_sounds", Json::object(), first, second).size(), 1u);
  EXPECT_TRUE(run.trace.of("music", {{"op", "start"}}, first, second).empty());
  EXPECT_EQ(run.trace.of("music", {{"op", "start"}}, second).size(), 1u);
  EXPECT_TRUE(run.trace.of("stop_sounds", Json::object(), second).empty());
  EXPECT_EQ(run.dump["play"]["bgsoundon"], true);
}

TEST(PlayTimer, CountsWholeSecondsFromTheStartOfPlay) {
  struct Case {
    const char* what;
    bool savedGameFirst;
    std::string script;
    int seconds;
  };
  // Time on the title and the instructions page does not count, and a continued game
  // counts from 0 again.
  const std::vector<Case> cases = {
      {"new game", false, kToPlayPage + "wait 3500\n", 3},
      {"continued game", true,
       std::string(kPastIntro) +
           "wait 20000\ntap continuebtn\nwait 5000\ntap Playgame2\nwait 12500\n",
       12},
  };
  for (const Case& c : cases) {
    const std::string save = freshDir(std::string("timer-") + (c.savedGameFirst ? "b" : "a"));
    if (c.savedGameFirst) {
      ASSERT_EQ(playHeadless(kToPlayPage + "wait 30000\n", save).exitCode, 0);
    }
    const GameRun run = playHeadless(c.script, save);
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.rootFrame(), 23) << c.what;
    EXPECT_EQ(run.gamevar()["timeCount"], c.seconds) << c.what;
  }
}

}  // namespace
}  // namespace pv::testing
