// The game's level table against the tests' own table of the level (level_steps.cpp):
// played in flags in many random orders, at every point the steps the level says are open
// are the steps the tests' table says are open, and each step leaves what the tests' table
// says it leaves. The level's rows are also held to the game's library: a class it lacks or
// a target that is not in its room stops the start-up at the row.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "platform/core/json_lines.h"
#include "platform/core/library.h"
#include "rooms/level_check.h"
#include "scenario/level_steps.h"
#include "state/level.h"

namespace pv::testing {
namespace {

using Flags = std::vector<bool>;

bool holds(const Flags& flags, const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions)
    if (flags.at(FlagTable::get().find(c.key).value()) != c.value) return false;
  return true;
}

// The four egg places are one step to the tests (the next egg), four to the level (any
// free place): they are compared as one.
std::string sameStep(const std::string& name) {
  return name.find("lay the egg") == 0 ? "the egg" : name;
}

// What marks a level step as done: its first gift that is not a place filled (the tests'
// table says an item is used up, not which place took it).
FlagTerm markOf(const LevelStep& s) {
  for (const FlagTerm& g : s.gives) {
    const std::string& name = g.flag.name();
    const bool place = name.size() > 1 && name[0] == 'h' && std::isdigit(name[1]);
    if (!place) return g;
  }
  return s.gives.front();
}

// The tests' step that a level step is: the one whose result holds its mark.
std::string testNameOf(const LevelStep& s) {
  const FlagTerm mark = markOf(s);
  for (const Step& t : levelSteps())
    for (const Condition& c : t.done)
      if (c.key == mark.flag.name() && c.value == mark.value) return sameStep(t.name);
  return "no test step for " + s.name;
}

TEST(LevelTableAgainstTheTestsTable, EveryStepHasItsCounterpartBothWays) {
  const Level& level = Level::current();
  std::set<std::string> fromLevel, fromTests;
  for (const LevelStep& s : level.steps()) fromLevel.insert(testNameOf(s));
  for (const Step& t : levelSteps()) fromTests.insert(sameStep(t.name));
  EXPECT_EQ(fromLevel, fromTests);
}

TEST(LevelTableAgainstTheTestsTable, InAnyOrderTheSameStepsAreOpen) {
  const Level& level = Level::current();
  std::map<const LevelStep*, std::string> names;
  for (const LevelStep& s : level.steps()) names[&s] = testNameOf(s);
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    Flags flags(FlagTable::get().size());
    for (Flag f : level.startFlags()) flags[f.index()] = true;
    for (int played = 0;; ++played) {
      std::set<std::string> openLevel, openTests;
      std::vector<const LevelStep*> open;
      for (const LevelStep& s : level.steps())
        if (Level::open(s, flags)) {
          open.push_back(&s);
          openLevel.insert(names[&s]);
        }
      for (const Step& t : levelSteps())
        if (holds(flags, t.needs) && !holds(flags, t.done)) openTests.insert(sameStep(t.name));
      ASSERT_EQ(openLevel, openTests) << "seed " << seed << " after " << played << " steps";
      if (open.empty()) break;
      const LevelStep* step = open[random() % open.size()];
      // The tests lay the egg place after place; so does the walk (the first open one).
      if (names[step] == "the egg")
        step = *std::find_if(open.begin(), open.end(),
                             [&](const LevelStep* s) { return names[s] == "the egg"; });
      level.play(*step, flags);
      for (const Step& t : levelSteps()) {
        if (sameStep(t.name) != names[step] || names[step] == "the egg") continue;
        EXPECT_TRUE(holds(flags, t.done)) << step->name << " leaves what " << t.name << " does";
      }
    }
    for (const Step& t : levelSteps())
      EXPECT_TRUE(holds(flags, t.done)) << t.name << " seed " << seed;
  }
}

std::string levelText() {
  std::ifstream in(std::string(PLUMVALE_CONTENT_DIR) + "/level.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LevelTableAgainstTheLibrary, AClassOrATargetTheRoomsLackStopsTheStartUpAtItsRow) {
  Library library;
  library.loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/library");
  const std::string text = levelText();
  EXPECT_NO_THROW(checkLevelAgainst(*Level::parse(text, "level.json"), library));
  struct Case {
    std::string from, to, error;
  };
  auto lineOf = [&](const std::string& needle) {
    return std::to_string(std::count(text.begin(), text.begin() + text.find(needle), '\n') + 1);
  };
  const Case cases[] = {
      {R"("class": "Symbol126_212")", R"("class": "Symbol999_1")",
       "level.json:" + lineOf("Symbol126_212") + ": no clip class Symbol999_1 for rolled letter"},
      {R"("class": "chillys", "name": "the chilli on the cutting board", "room": "pg1")",
       R"("class": "chillys", "name": "the chilli on the cutting board", "room": "pg2")",
       "level.json:" + lineOf(R"("class": "chillys")") +
           ": the chilli on the cutting board (chillys) is not placed on the frame pg2 of game_41"},
      {R"("name": "the nest", "room": "pg3", "hotspot": "pz2", "panel": "pz20")",
       R"("name": "the nest", "room": "pg3", "hotspot": "pz2", "panel": "pz40")",
       "level.json:" + lineOf(R"("name": "the nest", "room")") +
           ": the nest names pz40, which is not placed on the frame pg3 of game_41"},
      {R"("name": "the nest", "room": "pg3", "hotspot": "pz2")",
       R"("name": "the nest", "room": "pg3", "hotspot": "pz9")",
       "level.json:" + lineOf(R"("name": "the nest", "room")") +
           ": the nest names pz9, which is not placed on the frame pg3 of game_41"},
      {R"({"room": "pg7", "name": "the front hall"})",
       R"({"room": "pg7", "name": "the front hall"}, {"room": "pg8", "name": "the cellar"})",
       "level.json:" + lineOf(R"({"room": "pg7")") + ": room pg8 is not a frame label of game_41"},
  };
  for (const Case& c : cases) {
    std::string broken = text;
    const size_t at = broken.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    broken.replace(at, c.from.size(), c.to);
    try {
      checkLevelAgainst(*Level::parse(broken, "level.json"), library);
      ADD_FAILURE() << "no error for " << c.to;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.what(), c.error);
    }
  }
}

}  // namespace
}  // namespace pv::testing
