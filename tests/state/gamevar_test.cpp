// The progress record: names and composed names reach the same flag, `resets` keeps
// what it must keep, `palno` stays in 1..5, and the input lock is a plain switch.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "platform/core/display_object.h"
#include "platform/core/trace.h"
#include "platform/store/memory_key_value_store.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_store.h"

namespace pv {
namespace {

// Names of the flags that are true.
std::vector<std::string> trueFlags(const Gamevar& gv) {
  // Keeps the order of the flag table, so a test can compare the result with an exact list.
  std::vector<std::string> names;
  for (const std::string& name : FlagTable::get().names())
    if (gv.get(name)) names.push_back(name);
  return names;
}

// Joins a progress record to a store held in memory, both writing to one trace, so a test can
// check the flag, the stored key and the traced line of the same call.
class GamevarTest : public ::testing::Test {
 protected:
  GamevarTest() : sharedA(std::make_unique<MemoryKeyValueStore>(), &trace) {
    sharedA.open(kStoreName);
    gv.setStore(&sharedA);
    gv.setTrace(&trace);
  }

  // Splits what has been traced so far into lines; with nothing traced the list is empty, which
  // several tests use as proof that a call had no effect.
  std::vector<std::string> traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(traceText.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The order of these members matters. The store is built with the address of the trace, and the
  // trace with that of the text, so each must come after what it uses; on destruction the record
  // goes first, before the store and trace it points to.
  std::ostringstream traceText;
  // The clock stands at 0, which makes the traced lines the same on each run and lets them be
  // compared as text.
  Trace trace{&traceText, [] { return int64_t{0}; }};
  SaveStore sharedA;
  Gamevar gv;
};

TEST_F(GamevarTest, AtTheStartEveryFlagIsFalse) {
  // The sum is 236: items, taken, used, locks, panels and clues, then the two inspect window flags
  // that belong to no family. A flag added to the table has to be added here as well.
  EXPECT_EQ(FlagTable::get().size(), 60u + 65 + 70 + 15 + 14 + 10 + 2);
  EXPECT_TRUE(trueFlags(gv).empty());
  EXPECT_EQ(gv.timeCount, 0);
  EXPECT_GE(gv.palno, 1);
  EXPECT_LE(gv.palno, 5);
  EXPECT_TRUE(gv.stageIns.expired());
  EXPECT_TRUE(gv.effctsound);
  EXPECT_FALSE(gv.WalkThrough_url);
}

TEST(FlagTableTest, EveryNameOnceFromFirstToLastOfEachFamily) {
  const auto& names = FlagTable::get().names();
  std::set<std::string> unique(names.begin(), names.end());
  // A set drops repeats, so equal sizes mean that no name occurs twice.
  EXPECT_EQ(unique.size(), names.size());
  for (const char* name :
       {"i1", "i60", "t1", "t65", "h1", "h70", "win1click", "win15click", "clickNum1_Corrected",
        "clickNum14_Corrected", "Clue1_Saw", "Clue10_Saw", "innerwindow", "innerwindow1"})
    EXPECT_TRUE(unique.count(name)) << name;
}

// One flag in its three spellings: prefix and number, family and number, and the full name. The
// full name may have an ending the prefix does not show, as "win" and 3 give "win3click".
struct Composed {
  const char* prefix;
  Family family;
  int number;
  const char* name;
};

const Composed kComposed[] = {
    {"h", Family::Used, 29, "h29"},
    {"i", Family::Item, 1, "i1"},
    {"i", Family::Item, 60, "i60"},
    {"t", Family::Taken, 65, "t65"},
    {"win", Family::Lock, 3, "win3click"},
    {"clickNum", Family::Panel, 14, "clickNum14_Corrected"},
    {"Clue", Family::Clue, 10, "Clue10_Saw"},
};

TEST_F(GamevarTest, ComposedNamesReachTheSameFlagBothWays) {
  for (const Composed& c : kComposed) {
    SCOPED_TRACE(c.name);
    // The case before ended with its flag set to true, which would spoil the check below that
    // exactly one flag is on.
    gv.resets();
    ASSERT_TRUE(gv.save(c.prefix, c.number, true));  // written by the composed name
    EXPECT_TRUE(gv.get(c.name));
    EXPECT_TRUE(gv.get(c.family, c.number));
    EXPECT_EQ(trueFlags(gv), std::vector<std::string>{c.name});  // that one and no other
    // The store key is the full name, whichever spelling the caller used.
    EXPECT_TRUE(sharedA.readBool(c.name));

    // Each write is read back through another spelling, so a mismatch between two of the lookups
    // cannot cancel itself out.
    ASSERT_TRUE(gv.save(c.name, false));  // and back by the plain name
    EXPECT_FALSE(gv.get(c.prefix, c.number));
    ASSERT_TRUE(gv.save(c.family, c.number, true));
    EXPECT_TRUE(gv.get(c.name));
  }
}

TEST_F(GamevarTest, ANameOutsideAFamilyAddressesNoFlag) {
  struct Outside {
    const char* prefix;
    int number;
  };
  // The numbers lie just past a family's end, or at 0 or -1. The last pair spells "innerwindow1",
  // a real flag, yet it is refused because "innerwindow" is no family prefix.
  const Outside outside[] = {{"h", 0},    {"h", 71},         {"i", 61},    {"t", 66},
                             {"win", 16}, {"clickNum", 15},  {"Clue", 11}, {"Clue", -1},
                             {"x", 1},    {"innerwindow", 1}};
  for (const Outside& o : outside) {
    SCOPED_TRACE(std::string(o.prefix) + std::to_string(o.number));
    EXPECT_FALSE(gv.save(o.prefix, o.number, true));
    EXPECT_FALSE(gv.get(o.prefix, o.number));
  }
  EXPECT_FALSE(gv.save(Family::Used, 71, true));
  // A plain name must match exactly: a capital, a padded number or a missing ending is refused,
  // and so are the marker's key and the name of a field that is no flag.
  for (const char* name : {"h71", "H29", "h029", "", "saved", "timeCount", "win3"})
    EXPECT_FALSE(gv.save(name, true)) << name;
  EXPECT_TRUE(trueFlags(gv).empty());
  EXPECT_TRUE(sharedA.keys().empty());  // nothing reached the store either
  EXPECT_TRUE(traceLines().empty());
}

TEST_F(GamevarTest, SaveSetsTheFlagAndWritesItsKeyInOneCall) {
  gv.save("t5", true);
  EXPECT_TRUE(gv.get("t5"));
  EXPECT_TRUE(sharedA.readBool("t5"));
  gv.save(Family::Item, 5, false);
  // Saving false writes the key with the value false and does not remove it; reading the value
  // alone would not show that the key is there.
  EXPECT_TRUE(sharedA.has("i5"));
  EXPECT_FALSE(sharedA.readBool("i5"));
  EXPECT_EQ(traceLines(), (std::vector<std::string>{
                              R"({"t":0,"ev":"store","op":"write","key":"t5","value":true})",
                              R"({"t":0,"ev":"store","op":"write","key":"i5","value":false})"}));
}

// This setter changes the flag in memory and leaves the store alone, unlike `save`.
TEST_F(GamevarTest, TheInspectWindowFlagIsNeverWritten) {
  gv.setInnerwindow(true);
  EXPECT_TRUE(gv.get("innerwindow"));
  EXPECT_FALSE(sharedA.has("innerwindow"));
  gv.setInnerwindow(false);
  EXPECT_FALSE(gv.get("innerwindow"));
}

// The returned true means that the name belongs to a flag, not that anything was stored.
TEST(GamevarAloneTest, SaveBeforeAnyStoreIsOpenSetsTheFlagOnly) {
  Gamevar gv;
  EXPECT_TRUE(gv.save("h29", true));
  EXPECT_TRUE(gv.get("h", 29));
}

TEST_F(GamevarTest, ResetsClearsProgressAndKeepsTheRunningValues) {
  // Going through `save` fills the store as well, which the last checks need to show that `resets`
  // leaves it alone.
  for (const std::string& name : FlagTable::get().names()) gv.save(name, true);
  auto target = std::make_shared<DisplayObject>();
  // The values differ from those of a new record, so a reset by mistake would be seen. The sound
  // switch is turned off because it is the one field here that `resets` must set back, to true.
  gv.timeCount = 77;
  gv.palno = 4;
  gv.stageIns = target;
  gv.WalkThrough_url = "https://example.org/walkthrough";
  gv.effctsound = false;
  const size_t keys = sharedA.keys().size();

  gv.resets();
  EXPECT_TRUE(trueFlags(gv).empty());
  EXPECT_TRUE(gv.effctsound);
  EXPECT_EQ(gv.timeCount, 77);
  EXPECT_EQ(gv.palno, 4);
  EXPECT_EQ(gv.stageIns.lock(), target);
  EXPECT_EQ(gv.WalkThrough_url, "https://example.org/walkthrough");
  // The store is the caller's business.
  EXPECT_EQ(sharedA.keys().size(), keys);
  EXPECT_TRUE(sharedA.readBool("h29"));
}

// The draw is multiplied by five, cut to a whole number and raised by one: 0.1999 gives 0.9995 and
// so 1, while 0.2 gives 2. A draw of 1.0 would come to 6 and is held at 5, and a negative one is
// held at 1.
TEST(PalnoTest, OnePlusFiveTimesTheDraw) {
  const std::pair<double, int> draws[] = {{0.0, 1},
                                          {0.1999, 1},
                                          {0.2, 2},
                                          {0.5, 3},
                                          {0.7999, 4},
                                          {0.8, 5},
                                          {0.99999, 5},
                                          // a source that strays still gives 1..5
                                          {1.0, 5},
                                          {-0.3, 1}};
  Gamevar gv;
  for (auto [r, palno] : draws) {
    // The capture `r = r` makes a copy under the same name, as a structured binding cannot be
    // captured directly before C++20.
    gv.setRandom([r = r] { return r; });
    gv.drawPalno();
    EXPECT_EQ(gv.palno, palno) << r;
  }
}

TEST(PalnoTest, SeededDrawsRepeatAndCoverOneToFive) {
  // Both records get the same seed and draw in turn, so the match also shows that neither draw
  // disturbs the other's sequence.
  Gamevar a, b;
  a.seedRandom(42);
  b.seedRandom(42);
  std::map<int, int> seen;
  for (int i = 0; i < 5000; ++i) {
    a.drawPalno();
    b.drawPalno();
    ASSERT_EQ(a.palno, b.palno);
    ASSERT_GE(a.palno, 1);
    ASSERT_LE(a.palno, 5);
    ++seen[a.palno];
  }
  for (int v = 1; v <= 5; ++v) {
    // With 5000 draws and a chance of one in five the standard deviation is about 28, so a margin
    // of 150 is more than five of them; the fixed seed makes the counts repeat in any case.
    EXPECT_GT(seen[v], 850) << v;  // 1000 expected each
    EXPECT_LT(seen[v], 1150) << v;
  }
}

// Input lock: calls in order, then whether the target takes input.
struct LockCase {
  const char* name;
  std::vector<bool> calls;  // true: enablefalse (lock on)
  bool inputOn;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// `LockCase`; failures then show the case's name instead of its raw bytes.
void PrintTo(const LockCase& c, std::ostream* os) {
  *os << c.name;
}

// The last call alone decides: after two locks a single unlock is enough, and an unlock without a
// lock before it does no harm.
const LockCase kLockCases[] = {
    {"Off", {true}, false},
    {"OffOffOn", {true, true, false}, true},  // a switch, not a count
    {"OnAlone", {false}, true},
    {"OffOnOff", {true, false, true}, false},
};

class LockTest : public GamevarTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LockTest, APlainSwitchOnTheTarget) {
  auto target = std::make_shared<DisplayObject>();
  gv.stageIns = target;
  std::vector<std::string> expected;
  for (bool on : GetParam().calls) {
    on ? gv.enablefalse() : gv.enabletrue();
    // In the trace "on" refers to the lock, not to the input, so true goes with `enablefalse`. A
    // line is expected for each call, even one that changes nothing, as the second lock in
    // OffOffOn.
    expected.push_back(std::string(R"({"t":0,"ev":"lock","on":)") + (on ? "true" : "false") + "}");
  }
  EXPECT_EQ(target->mouseEnabled(), GetParam().inputOn);
  EXPECT_EQ(target->mouseChildren(), GetParam().inputOn);
  EXPECT_EQ(traceLines(), expected);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LockTest, ::testing::ValuesIn(kLockCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamevarTest, TheLockReachesOnlyTheCurrentTarget) {
  auto root = std::make_shared<DisplayObject>();
  auto play = std::make_shared<DisplayObject>();
  auto mute = std::make_shared<DisplayObject>();
  auto arrow = std::make_shared<DisplayObject>();
  root->addChild(play);
  root->addChild(mute);
  play->addChild(arrow);

  gv.stageIns = play;
  gv.enablefalse();
  // The lock sets the two switches on the target itself and goes no deeper: the arrow's own switch
  // stays on, as checked below, and it is out of reach only through its parent.
  EXPECT_FALSE(play->mouseChildren());  // the arrow inside is shut off with it
  EXPECT_TRUE(root->mouseEnabled() && root->mouseChildren());  // the root's mute beside it is not
  EXPECT_TRUE(mute->mouseEnabled() && arrow->mouseEnabled());

  // A new target does not take the lock over; the old one stays locked.
  gv.stageIns = root;
  // The unlock goes to whatever `stageIns` points to now. Code that changes the target while it is
  // locked must unlock the old one first, or that one stays shut.
  gv.enabletrue();
  EXPECT_FALSE(play->mouseEnabled());
  EXPECT_FALSE(play->mouseChildren());
  EXPECT_TRUE(root->mouseEnabled() && root->mouseChildren());
}

TEST_F(GamevarTest, TheLockWithoutATargetDoesNothing) {
  gv.enablefalse();  // never set, as on the intro and title screens
  gv.enabletrue();
  {
    auto gone = std::make_shared<DisplayObject>();
    // `stageIns` does not own its target, so the object is freed at the end of this block and the
    // next call finds none. Such a call is not traced either.
    gv.stageIns = gone;
  }  // the target was removed and freed
  gv.enablefalse();
  EXPECT_TRUE(traceLines().empty());
}

TEST_F(GamevarTest, DumpHoldsEveryFlagThenTheFieldsInAStableOrder) {
  gv.save("h29", true);
  gv.timeCount = 12;
  gv.palno = 3;
  auto target = std::make_shared<DisplayObject>();
  target->setName("root1");
  gv.stageIns = target;
  gv.WalkThrough_url = "https://example.org/w";

  // An ordered JSON object keeps the order in which keys were added, where the plain one would
  // sort them; the comparison of the key list relies on it.
  nlohmann::ordered_json state = gv.dump();
  std::vector<std::string> keys;
  for (auto it = state.begin(); it != state.end(); ++it) keys.push_back(it.key());
  std::vector<std::string> expected = FlagTable::get().names();
  for (const char* field : {"timeCount", "palno", "stageIns", "effctsound", "WalkThrough_url"})
    expected.push_back(field);
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(state["h29"], true);
  EXPECT_EQ(state["h28"], false);
  EXPECT_EQ(state["timeCount"], 12);
  EXPECT_EQ(state["palno"], 3);
  // The target is dumped by its name, which is why the test gives it one.
  EXPECT_EQ(state["stageIns"], "root1");
  EXPECT_EQ(state["effctsound"], true);
  EXPECT_EQ(state["WalkThrough_url"], "https://example.org/w");

  Gamevar fresh;
  // Values that were never set still have their keys and appear as null, so the list of keys does
  // not depend on the state.
  nlohmann::ordered_json unset = fresh.dump();
  EXPECT_TRUE(unset["stageIns"].is_null());
  EXPECT_TRUE(unset["WalkThrough_url"].is_null());
}

}  // namespace
}  // namespace pv
