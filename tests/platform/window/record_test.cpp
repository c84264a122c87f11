// A game played in a real window under Xvfb with --record (clicks, a drag, a resize, F11,
// the focus lost and got back, the window closed) replays headless to the very same
// trace; a recording refuses to replay on another game, and its first line only leads.

#include <signal.h>

#include <regex>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/run_process.h"
#include "support/virtual_display.h"

namespace pv::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// The trace without the lines only a window writes.
std::string withoutWindowLines(const std::string& trace) {
  std::istringstream in(trace);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"ev\":\"first_picture\"") == std::string::npos) kept += line + "\n";
  return kept;
}

TEST(Record, AWindowRunReplaysHeadlessToTheSameTrace) {
  for (const char* tool : {"Xvfb", "xdotool", "xeyes"})
    ASSERT_FALSE(capture(std::string("command -v ") + tool).empty())
        << tool << " is missing: scripts/install-deps installs it";
  const std::string dir = freshDir("record");
  const VirtualDisplay x(dir);
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start: " << x.log();

  const std::string trace = dir + "/window.trace", recording = dir + "/game.script";
  ChildProcess game(
      {PLUMVALE_BINARY, "--save-dir", dir + "/save", "--trace", trace, "--record", recording},
      {{"DISPLAY", x.display()},
       {"SDL_VIDEODRIVER", "x11"},
       {"SDL_AUDIODRIVER", "dummy"},
       {"BROWSER", "true"}},  // a link tapped by chance opens nothing
      dir + "/game.log");
  const std::string wid = x.windowNamed("Plumvale", 10);
  ASSERT_FALSE(wid.empty()) << readFile(dir + "/game.log");
  auto reached = [&](const std::string& text) {
    return waitFor(30, [&] { return readFile(trace).find(text) != std::string::npos; });
  };
  // The window is 1200 x 720: stage points times 1.5.
  auto click = [&](int wx, int wy) {
    x.run("xdotool mousemove --window " + wid + " " + std::to_string(wx) + " " +
          std::to_string(wy) + " click 1");
  };
  ASSERT_TRUE(reached("\"label\":\"start\"")) << readFile(dir + "/game.log");
  click(286, 425);  // New game
  ASSERT_TRUE(reached("\"label\":\"inst\""));
  click(984, 621);  // Play
  ASSERT_TRUE(reached("\"clip\":\"play\""));
  click(408, 459);  // the desk's close-up
  click(375, 307);  // what lies on it
  ASSERT_TRUE(reached("clickFunction"));
  // Once it is in the bag (the input lock off again), it is dragged out onto the room.
  ASSERT_TRUE(reached("\"lock\",\"on\":false"));
  x.run("xdotool mousemove --window " + wid +
        " 1118 160 mousedown 1 sleep 0.1 mousemove --window " + wid +
        " 900 320 sleep 0.1 mousemove --window " + wid + " 600 400 sleep 0.1 mouseup 1");
  x.run("xdotool windowsize --sync " + wid + " 900 540");
  x.run("xdotool key --window " + wid + " F11");
  x.run("xdotool key --window " + wid + " F11");
  // The focus to another window and back: the game saves as it goes to the background.
  ChildProcess eyes({"xeyes", "-name", "eyes"}, {{"DISPLAY", x.display()}}, dir + "/eyes.log");
  const std::string other = x.windowNamed("eyes", 10);
  ASSERT_FALSE(other.empty()) << readFile(dir + "/eyes.log");
  x.run("xdotool windowfocus --sync " + other);
  x.run("xdotool windowfocus --sync " + wid);
  click(517, 662);       // back from the close-up, wherever the window is now
  game.signal(SIGTERM);  // as the desktop closing the window
  ASSERT_EQ(game.wait(20), 0) << readFile(dir + "/game.log");

  const std::string script = readFile(recording);
  for (const char* line :
       {"press ", "move ", "release ", "key F11", "size 900 540", "focus out", "focus in", "quit"})
    EXPECT_THAT(script, HasSubstr(std::string("\n") + line)) << line;
  EXPECT_THAT(script,
              ContainsRegex("\nrecorded version [0-9.]+ content [0-9a-f]{16} seed [0-9]+\n"));

  const ProcessResult replay = runPlumvale(
      {"--headless", "--script", recording, "--save-dir", dir + "/replay-save", "--trace", "-"});
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  const std::string played = withoutWindowLines(readFile(trace));
  EXPECT_THAT(played, HasSubstr("\"ev\":\"store\",\"op\":\"flush\""));
  EXPECT_EQ(replay.out, played);
}

// "recorded version V content C seed N" for this build and its content.
std::string recordedLine(const std::string& seed) {
  const std::string version = runPlumvale({"--version"}).out;
  std::smatch m;
  EXPECT_TRUE(std::regex_match(version, m, std::regex("plumvale version (\\S+), content (\\S+)\n")))
      << version;
  return "recorded version " + m[1].str() + " content " + m[2].str() + " seed " + seed + "\n";
}

TEST(Record, ARecordingReplaysOnlyOnItsOwnGame) {
  const std::string dir = freshDir("record-other");
  struct Case {
    std::string script;
    const char* error;
  } cases[] = {
      {"recorded version 0.9.0 content 0123456789abcdef seed 7\nwait 10\n",
       "game.script:1: recorded with version 0.9.0, content 0123456789abcdef; this game is "
       "version "},
      {"wait 10\n" + recordedLine("7"),
       "game.script:2: recorded belongs on the first line of a recording"},
      {"recorded version 1.0.0 seed 7\n",
       "game.script:1: recorded expects: version V content C seed N"},
  };
  for (const Case& c : cases) {
    writeFile(dir + "/game.script", c.script);
    const ProcessResult r =
        runPlumvale({"--headless", "--script", dir + "/game.script", "--save-dir", dir + "/save"});
    EXPECT_EQ(r.exitCode, 1) << c.script;
    EXPECT_THAT(r.err, HasSubstr(c.error)) << c.script;
  }
}

TEST(Record, TheReplayPlaysWithTheRecordingsSeed) {
  // The variant the game draws (palno) is the one the recording's seed draws, as --seed
  // would, whatever a headless run uses otherwise; seeds tell variants apart.
  const std::string dir = freshDir("record-seed");
  writeFile(dir + "/empty.script", "");
  std::set<std::string> states;
  for (const char* seed : {"2", "3", "4", "5", "6", "7", "8", "9"}) {
    writeFile(dir + "/s.script", recordedLine(seed));
    const ProcessResult replay = runPlumvale(
        {"--headless", "--script", dir + "/s.script", "--save-dir", dir + "/a", "--dump-state"});
    const ProcessResult seeded =
        runPlumvale({"--headless", "--script", dir + "/empty.script", "--save-dir", dir + "/b",
                     "--dump-state", "--seed", seed});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    EXPECT_EQ(replay.out, seeded.out) << "seed " << seed;
    states.insert(replay.out);
  }
  EXPECT_GT(states.size(), 1u) << "every seed drew the same variant";
}

}  // namespace
}  // namespace pv::testing
