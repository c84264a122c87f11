// The level table's reader: a small level of its own, broken one way at a time, must fail
// at start-up naming the file, the line and the thing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/json_lines.h"
#include "state/gamevar.h"
#include "state/level.h"

namespace pv::testing {
namespace {

// Line 1 the rooms, then one object a line from line 4: item 1 (a view), item 2 (a tool)
// used on a door that leads on, and a lock.
std::string smallLevel() {
  return R"({"rooms": [{"room": "pg1", "name": "the parlour"}, {"room": "pg2", "name": "the kitchen"}, {"room": "zoomdesk", "name": "the desk", "back": "pg1"}],
 "start": {"gives": ["Clue4_Saw"]},
 "objects": [
  {"kind": "pickup", "class": "A", "name": "letter", "room": "zoomdesk", "item": 1, "use": "view", "view": 2, "clue": "Clue1_Saw", "needs": []},
  {"kind": "pickup", "class": "B", "name": "key", "room": "pg1", "item": 2, "use": "tool", "needs": ["win1click"]},
  {"kind": "use", "class": "door", "name": "the door", "room": "pg1", "item": 2, "plays": "locked", "frames": [14, 15], "passage": "pg2"},
  {"kind": "lock", "class": "L", "name": "the padlock", "room": "pg1", "lock": 1, "opens": "click", "frames": [0, 12]}
 ]}
)";
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Turns the outcome into a string, so that a level which parses against expectation shows up as
// "no error" in the comparison. Exceptions of another type pass through and fail the test.
std::string errorOf(const std::string& text) {
  try {
    Level::parse(text, "level.json");
  } catch (const ContentError& e) {
    return e.what();
  }
  return "no error";
}

// Four objects give five steps, because the letter, whose use is "view", can be both taken and
// looked at. The looking takes place in "inspect", not in a room of the level.
TEST(LevelTable, ASmallLevelReadsWithItsStepsAndTheirNeedsAndGifts) {
  const auto level = Level::parse(smallLevel(), "level.json");
  ASSERT_EQ(level->itemCount(), 2);
  EXPECT_EQ(level->room("zoomdesk")->back, "pg1");
  EXPECT_EQ(level->rowOf("door")->where, "level.json:6");
  std::vector<std::string> names;
  for (const LevelStep& s : level->steps()) names.push_back(s.name + " @" + s.room);
  EXPECT_THAT(names,
              ::testing::ElementsAre("take the letter @zoomdesk", "look at the letter @inspect",
                                     "take the key @pg1", "use the key on the door @pg1",
                                     "open the padlock @pg1"));
  // Played through in flags: each opens the next.
  std::vector<bool> flags(FlagTable::get().size());
  // Captures the flags by reference, so each call shows what is open after the steps played so
  // far.
  auto openNames = [&] {
    std::vector<std::string> out;
    for (const LevelStep& s : level->steps())
      if (Level::open(s, flags)) out.push_back(s.name);
    return out;
  };
  // Looking at the letter is not open yet, as the letter has not been taken. The key waits for
  // win1click and the door for the key.
  EXPECT_THAT(openNames(), ::testing::ElementsAre("take the letter", "open the padlock"));
  // The indexes follow the order checked above: 4 is the padlock, 2 the taking of the key, 3 its
  // use on the door. A played step drops out of the open ones, and what it gives opens the next.
  level->play(level->steps()[4], flags);
  EXPECT_THAT(openNames(), ::testing::ElementsAre("take the letter", "take the key"));
  level->play(level->steps()[2], flags);
  EXPECT_THAT(openNames(), ::testing::ElementsAre("take the letter", "use the key on the door"));
  level->play(level->steps()[3], flags);
  // Using the key raises h2 and lowers i2, so the item has left the inventory.
  EXPECT_TRUE(flags[FlagTable::get().find("h2").value()]);
  EXPECT_FALSE(flags[FlagTable::get().find("i2").value()]);
  EXPECT_THAT(openNames(), ::testing::ElementsAre("take the letter"));
}

TEST(LevelTable, StepsOpenNowReadsTheGameFlags) {
  const auto level = Level::parse(smallLevel(), "level.json");
  Gamevar& gv = Gamevar::instance();
  // Gamevar is one shared instance, so flags left by another test would open or close steps here.
  // It is reset before and again at the end.
  gv.resets();
  // With t1 and i1 up the letter is taken and held, so looking at it replaces taking it. win1click
  // opens the key and at the same time closes the padlock's own step.
  gv.save("t1", true);
  gv.save("i1", true);
  gv.save("win1click", true);
  std::vector<std::string> open;
  for (const LevelStep* s : level->stepsOpenNow(gv)) open.push_back(s->name);
  EXPECT_THAT(open, ::testing::ElementsAre("look at the letter", "take the key"));
  gv.resets();
}

TEST(LevelTable, EachBrokenRowFailsAtStartUpNamingFileLineAndThing) {
  struct Case {
    const char* what;
    // A function rather than a pair of texts, because some cases need two replacements.
    std::function<std::string(const std::string&)> change;
    std::string error;
  };
  const Case cases[] = {
      {"an unknown kind",
       [](const std::string& t) { return replaced(t, R"("kind": "lock")", R"("kind": "latch")"); },
       "level.json:7: \"kind\" is \"latch\", not one of pickup, use, slots, papers, lock, "
       "lockView, fourLockSet, hotspot, dial, sequence, board, nest, nestPanel, eggPlace, egg, "
       "door, exitPanel"},
      {"an unknown flag in needs",
       [](const std::string& t) { return replaced(t, R"(["win1click"])", R"(["win1clik"])"); },
       "level.json:5: \"needs\" names an unknown flag \"win1clik\""},
      {"an unknown flag as a clue",
       [](const std::string& t) { return replaced(t, "Clue1_Saw", "Clue99_Saw"); },
       "level.json:4: \"clue\" names an unknown flag \"Clue99_Saw\""},
      {"a duplicate item",
       [](const std::string& t) {
         // The key's row now claims item 1, which the letter has. The error stands on the second
         // row and points back to the first.
         return replaced(t, R"("item": 2, "use")", R"("item": 1, "use")");
       },
       "level.json:5: item 1 lies in two pick-ups, A (line 4) and B"},
      {"a missing item",
       [](const std::string& t) {
         // The pick-up and the door move to item 3 together. Changing one alone would leave the
         // door asking for an item with no pick-up, and the gap at 2 would not be the sole fault.
         return replaced(replaced(t, R"("item": 2, "use")", R"("item": 3, "use")"),
                         R"("item": 2, "plays")", R"("item": 3, "plays")");
       },
       "level.json:5: item 2 has no pick-up (the items are 1 to 3)"},
      {"a target whose item no pick-up gives",
       [](const std::string& t) {
         return replaced(t, R"("item": 2, "plays")", R"("item": 9, "plays")");
       },
       "level.json:6: the door takes item 9, which no pick-up gives"},
      {"a tool that nothing takes",
       [](const std::string& t) {
         // Item 1 does have a pick-up, the letter, but its use is "view", so a door cannot take
         // it.
         return replaced(t, R"("item": 2, "plays")", R"("item": 1, "plays")");
       },
       "level.json:6: the door takes item 1, which is not a tool (its pick-up says otherwise)"},
      {"a class with two rows",
       [](const std::string& t) { return replaced(t, R"("class": "L")", R"("class": "A")"); },
       "level.json:7: class A has a row already, at line 4"},
      {"a room that is not listed",
       [](const std::string& t) {
         return replaced(t, R"("room": "pg1", "lock")", R"("room": "pg9", "lock")");
       },
       "level.json:7: the padlock stands in \"pg9\", which is not a listed room"},
      {"a passage to no room",
       [](const std::string& t) {
         // zoomdesk is a listed name, yet it has a "back" and so is a close-up; a passage must
         // lead to a room.
         return replaced(t, R"("passage": "pg2")", R"("passage": "zoomdesk")");
       },
       "level.json:6: the passage \"zoomdesk\" leads to no room"},
      {"an unknown field",
       [](const std::string& t) {
         return replaced(t, R"("opens": "click")", R"("opens": "click", "sound": "x")");
       },
       "level.json:7: a lock row has an unknown field \"sound\""},
      {"a field missing",
       [](const std::string& t) { return replaced(t, R"(, "frames": [14, 15])", ""); },
       "level.json:6: needs \"frames\""},
      {"a word out of its choices",
       [](const std::string& t) {
         return replaced(t, R"("opens": "click")", R"("opens": "kick")");
       },
       "level.json:7: \"opens\" is \"kick\", not one of click, fourSet, animated"},
      {"a lock with no flag",
       [](const std::string& t) { return replaced(t, R"("lock": 1)", R"("lock": 99)"); },
       "level.json:7: lock 99 has no flag in the flag table"},
      {"a box whose panel waits for a lock in another room",
       [](const std::string& t) {
         return replaced(t, R"("opens": "click", "frames": [0, 12]})",
                         R"("opens": "click", "frames": [0, 12]},
  {"kind": "hotspot", "class": "H", "name": "the desk drawer", "room": "zoomdesk", "flag": "clickNum6_Corrected", "panel": "pz10", "frames": [0, 12]},
  {"kind": "dial", "class": "D", "name": "the drawer's dials", "room": "zoomdesk", "solved": "clickNum6_Corrected", "answer": [1, 2], "needs": ["win1click"], "hotspot": "pz1"})");
       },
       "level.json:8: the desk drawer waits for the padlock, which stands in pg1, not in "
       "zoomdesk"},
      {"a close-up whose room is a close-up",
       [](const std::string& t) {
         // The name is listed but is itself a close-up, so there would be no way back to a room.
         return replaced(t, R"("back": "pg1")", R"("back": "zoomdesk")");
       },
       "level.json:1: close-up zoomdesk goes back to zoomdesk, which is not a room"},
  };
  // Every case starts from a fresh copy of the level, and the whole message is compared, line
  // number included.
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.change(smallLevel())), c.error) << c.what;
}

TEST(LevelTable, AFileThatCannotBeReadIsNamed) {
  try {
    Level::read("/nonexistent/level.json");
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    // There is no line to name, so it is 0. What follows is left open.
    EXPECT_THAT(e.what(), ::testing::StartsWith("/nonexistent/level.json:0:"));
  }
}

}  // namespace
}  // namespace pv::testing
