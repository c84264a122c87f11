// Continue in the real game: the flags come back from the save store exactly as they
// were saved, absent keys as false, and nothing is written while doing it.

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

TEST(ContinueSavedGame, RestoresExactlyTheSavedFlags) {
  struct Case {
    const char* what;
    std::map<std::string, StoreValue> saved;  // besides the marker
    std::set<std::string> restored;
  };
  const std::vector<Case> cases = {
      {"only t5", {{"t5", true}}, {"t5"}},
      {"one flag of each family, some saved false",
       {{"i7", true},
        {"i8", false},
        {"t5", true},
        {"t7", true},  // an item in the bag was taken
        {"h29", true},
        {"win3click", true},
        {"clickNum4_Corrected", true},
        {"Clue2_Saw", true},
        {"Clue3_Saw", false},
        {"innerwindow1", true}},
       {"i7", "t5", "t7", "h29", "win3click", "clickNum4_Corrected", "Clue2_Saw", "innerwindow1"}},
  };
  for (const Case& c : cases) {
    const std::string save = freshDir("continue");
    auto keys = c.saved;
    keys["saved"] = std::string("saved");
    seedSave(save, keys);
    const GameRun run = playHeadless(std::string(kPastIntro) + "tap continuebtn\n", save);
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err;
    EXPECT_EQ(run.rootFrame(), 15) << c.what;
    EXPECT_EQ(trueFlags(run.gamevar()), c.restored) << c.what;
    EXPECT_EQ(run.gamevar()["innerwindow"], false) << c.what;
    EXPECT_EQ(run.trace.of("sound", {{"name", "Button"}}).size(), 1u) << c.what;
    EXPECT_TRUE(run.trace.of("store", {{"op", "write"}}).empty()) << c.what;
    EXPECT_TRUE(run.trace.of("store", {{"op", "clear"}}).empty()) << c.what;
    EXPECT_EQ(savedKeys(save), keys) << c.what;
  }
}

}  // namespace
}  // namespace pv::testing
