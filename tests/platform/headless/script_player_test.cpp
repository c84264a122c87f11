// A script played in a window's way, on timers: each command runs at the game time the
// headless runner would run it, and a fault stops the run with file and line.

#include "platform/headless/script_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A stage with two pads to tap and drag between; the trace records every pointer event.
class Pads {
 public:
  Pads() : engine_(&trace_) {
    engine_.library().loadText(R"({"classes": {
        "Pad": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]}}})",
                               "pads.json");
    for (const char* name : {"left", "right"}) {
      auto pad = engine_.create("Pad");
      pad->setName(name);
      pad->setX(name == std::string("left") ? 100 : 500);
      pad->setY(100);
      engine_.stage().addChild(pad);
    }
  }
  Engine& engine() { return engine_; }
  // "op@ms" of each pointer event so far.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    std::istringstream lines(trace_.str());
    std::string line;
    while (std::getline(lines, line)) {
      if (line.find("\"ev\":\"input\"") == std::string::npos) continue;
      const auto op = line.find("\"op\":\"") + 6;
      const auto t = line.find("\"t\":") + 4;
      out.push_back(line.substr(op, line.find('"', op) - op) + "@" +
                    line.substr(t, line.find(',', t) - t));
    }
    return out;
  }

 private:
  std::ostringstream trace_;
  Engine engine_;
};

TEST(ScriptPlayer, CommandsRunWhenTheirTimeComesOnTheClock) {
  Pads pads;
  std::istringstream script(
      "tap left\n"
      "wait 500\n"
      "drag left to right\n"
      "frames 3\n"
      "tap 550 150\n");
  ScriptPlayer player(pads.engine(), script, "play.script");
  std::string failure;
  player.start([&](const std::string& e) { failure = e; });
  // Nothing after the first wait runs before its time.
  EXPECT_THAT(pads.events(), ElementsAre("press@0", "release@0", "tap@0"));
  EXPECT_FALSE(player.done());
  pads.engine().advanceBy(499);
  EXPECT_EQ(pads.events().size(), 3u);
  pads.engine().advanceBy(2000);
  // The drag: its press, six moves a content frame (34 ms, rounded up) apart (moves are
  // not traced) and the release a frame after the last; three frames (100 ms) later, the
  // tap.
  EXPECT_THAT(pads.events(), ElementsAre("press@0", "release@0", "tap@0", "press@500",
                                         "release@704", "press@804", "release@804", "tap@804"));
  EXPECT_TRUE(player.done());
  EXPECT_TRUE(pads.engine().quitRequested());
  EXPECT_EQ(failure, "");
}

TEST(ScriptPlayer, AFailingCommandStopsTheRunWithItsLine) {
  Pads pads;
  std::istringstream script("tap left\nwait 100\ntap nowhere\ntap right\n");
  ScriptPlayer player(pads.engine(), script, "play.script");
  std::string failure;
  player.start([&](const std::string& e) { failure = e; });
  pads.engine().advanceBy(1000);
  EXPECT_EQ(failure, "play.script:3: no object at path \"nowhere\"");
  EXPECT_TRUE(pads.engine().quitRequested());
  EXPECT_EQ(pads.events().size(), 3u);  // the right pad was never tapped
}

TEST(ScriptPlayer, ABadLineIsRefusedBeforeAnythingRuns) {
  Pads pads;
  std::istringstream script("tap left\n\n# fine so far\nwait soon\n");
  try {
    ScriptPlayer player(pads.engine(), script, "play.script");
    ADD_FAILURE() << "a bad line was accepted";
  } catch (const ScriptError& e) {
    EXPECT_THAT(e.what(), HasSubstr("play.script:4: wait needs a whole number"));
  }
  EXPECT_TRUE(pads.events().empty());
}

}  // namespace
}  // namespace pv::testing
