// The title screen's use of the save store, across real restarts: each `AppStart` is one
// start of the application on the same save folder, with a real file on disk.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

#include "platform/core/trace.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_game.h"
#include "state/save_store.h"

namespace pv {
namespace {

using testing::TempFolder;

// Makes a separate store object on the given folder, so two of them one after the other behave
// like two runs of the application on one save. The store is handed the address of `errors`, so
// the stream has to outlive it.
std::unique_ptr<KeyValueStore> diskStore(const std::filesystem::path& folder,
                                         std::ostream& errors) {
  SqliteKeyValueStore::Options options;
  options.folder = folder;
  options.errors = &errors;
  return std::make_unique<SqliteKeyValueStore>(options);
}

// The names come in the flag table's order, not in the order they were saved, and the lists the
// tests expect are written in that order.
std::vector<std::string> trueFlags(const Gamevar& gv) {
  std::vector<std::string> names;
  for (const std::string& name : FlagTable::get().names())
    if (gv.get(name)) names.push_back(name);
  return names;
}

// One start of the application up to its title screen.
struct AppStart {
  // The trace is attached to the store and to the record before openAtTitle runs, so a clear done
  // at the title is already in the trace.
  explicit AppStart(const std::filesystem::path& folder)
      : sharedA(diskStore(folder, errors), &trace) {
    gv.setTrace(&trace);
    continueOffered = openAtTitle(sharedA, gv);
  }

  // Splits what has been traced so far into lines, so that a test can compare the whole course of
  // store operations or just count them.
  std::vector<std::string> traceLines() const {
    std::vector<std::string> lines;
    std::istringstream in(traceText.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // The order of these members matters. The store's constructor is given the streams and the
  // trace, so they must be built before it, and as destruction runs backwards they are still there
  // when the store closes.
  std::ostringstream errors, traceText;
  // The clock stands at 0, so each traced line says "t":0 and can be compared as text.
  Trace trace{&traceText, [] { return int64_t{0}; }};
  SaveStore sharedA;
  Gamevar gv;
  bool continueOffered = false;
};

// Fills the save folder directly, as an earlier run would have left it.
void leaveInStore(const std::filesystem::path& folder,
                  const std::vector<std::pair<std::string, StoreValue>>& keys) {
  // Writes to the key-value store itself and not through SaveStore, which refuses keys such as
  // "saved" in its write. That allows saves the game would not make.
  std::ostringstream errors;
  auto store = diskStore(folder, errors);
  store->open(kStoreName);
  for (const auto& [key, value] : keys) store->write(key, value);
}

class SaveGameTest : public ::testing::Test {
 protected:
  // Each test gets a fixture of its own and with it a new folder, so no save passes from one test
  // to another.
  TempFolder dir;
};

// The title clears a store without a marker even when it is empty, which is the one operation
// traced.
TEST_F(SaveGameTest, FirstStartHidesContinueAndLeavesTheStoreEmpty) {
  AppStart run(dir.path());
  EXPECT_FALSE(run.continueOffered);
  EXPECT_TRUE(run.sharedA.keys().empty());
  EXPECT_EQ(run.traceLines(), std::vector<std::string>{R"({"t":0,"ev":"store","op":"clear"})"});
  EXPECT_EQ(run.errors.str(), "");
}

TEST_F(SaveGameTest, ANewGameLeftOnTheInstructionsPageIsNoSavedGame) {
  {
    // The inner block closes the first run's store before the second start opens the same folder.
    // newGame alone writes no marker, so Continue is not offered.
    AppStart run(dir.path());
    newGame(run.gv, run.sharedA);
  }
  EXPECT_FALSE(AppStart(dir.path()).continueOffered);
}

TEST_F(SaveGameTest, ATakenItemIsBackAfterARestartWithoutFlush) {
  {
    AppStart run(dir.path());
    newGame(run.gv, run.sharedA);
    run.sharedA.markSaved();  // the play page
    run.gv.save("t5", true);  // the pick-up
    run.gv.save("i5", true);  // into the inventory
  }                           // closed, no flush after the two writes
  AppStart run(dir.path());
  ASSERT_TRUE(run.continueOffered);
  sharedAfn(run.sharedA, run.gv);
  // i5 comes first although t5 was saved first, since trueFlags follows the flag table.
  EXPECT_EQ(trueFlags(run.gv), (std::vector<std::string>{"i5", "t5"}));
}

TEST_F(SaveGameTest, ContinueFromOnlyTheMarkerAndT5) {
  leaveInStore(dir.path(), {{"saved", std::string("saved")}, {"t5", true}});
  AppStart run(dir.path());
  ASSERT_TRUE(run.continueOffered);

  // A record with every flag up, so that only the restore can bring them down.
  Gamevar gv;
  // Flags whose keys are absent from the store must come back as false. A fresh record could not
  // show the difference between a flag set to false and one left alone.
  for (const std::string& name : FlagTable::get().names()) gv.save(name, true);
  gv.setInnerwindow(true);
  sharedAfn(run.sharedA, gv);
  EXPECT_EQ(trueFlags(gv), std::vector<std::string>{"t5"});
  EXPECT_FALSE(gv.get("innerwindow"));
}

TEST_F(SaveGameTest, RestoreCoversEveryFlagAndOnlyReads) {
  std::vector<std::pair<std::string, StoreValue>> all = {{"saved", std::string("saved")}};
  for (const std::string& name : FlagTable::get().names()) all.emplace_back(name, true);
  leaveInStore(dir.path(), all);
  AppStart run(dir.path());
  const auto keysBefore = run.sharedA.keys();
  // Counted after the start, so that what the title itself traced is not taken for work of the
  // restore.
  const size_t traceBefore = run.traceLines().size();

  // The copy itself; such a save also says what the game never does, which Continue
  // repairs (below).
  run.gv.restoreFrom(run.sharedA);
  EXPECT_EQ(trueFlags(run.gv), FlagTable::get().names());
  EXPECT_EQ(run.sharedA.keys(), keysBefore);
  EXPECT_EQ(run.traceLines().size(), traceBefore);  // no write, clear or flush
}

// An item that was taken and used has t12 and h12 up and i12 down. Continue must leave it so:
// being held implies taken, but taken does not imply held.
TEST_F(SaveGameTest, AnItemUsedUpStaysOutOfTheInventory) {
  leaveInStore(dir.path(),
               {{"saved", std::string("saved")}, {"t12", true}, {"i12", false}, {"h12", true}});
  AppStart run(dir.path());
  sharedAfn(run.sharedA, run.gv);
  EXPECT_EQ(trueFlags(run.gv), (std::vector<std::string>{"t12", "h12"}));
}

TEST_F(SaveGameTest, ANewGameOverASavedOneClearsAtOnceAndMarksOnlyAtThePlayPage) {
  leaveInStore(dir.path(), {{"saved", std::string("saved")}, {"t1", true}, {"h20", true}});
  {
    AppStart run(dir.path());
    ASSERT_TRUE(run.continueOffered);
    // The store is emptied here, marker included, and not first at the play page. Closing the game
    // in between therefore leaves nothing to continue, as the next start shows.
    newGame(run.gv, run.sharedA);  // confirmed in the pop-up
    EXPECT_TRUE(run.sharedA.keys().empty());
    EXPECT_FALSE(hasSavedGame(run.sharedA));
  }
  EXPECT_FALSE(AppStart(dir.path()).continueOffered);  // closed before the play page

  {
    AppStart run(dir.path());
    run.sharedA.markSaved();
    // The clear comes from the title, which found no marker. markSaved then writes the marker and
    // flushes, in that order.
    EXPECT_EQ(run.traceLines(),
              (std::vector<std::string>{
                  R"({"t":0,"ev":"store","op":"clear"})",
                  R"({"t":0,"ev":"store","op":"write","key":"saved","value":"saved"})",
                  R"({"t":0,"ev":"store","op":"flush"})"}));
  }
  AppStart run(dir.path());
  EXPECT_TRUE(run.continueOffered);
  // The old t1 and h20 are gone for good; the marker is the one key left.
  EXPECT_EQ(run.sharedA.keys(), std::vector<std::string>{"saved"});
}

TEST_F(SaveGameTest, AFinishedGameIsOfferedAgainWithItsLastFlag) {
  leaveInStore(dir.path(), {{"saved", std::string("saved")}, {"clickNum11_Corrected", true}});
  AppStart run(dir.path());
  ASSERT_TRUE(run.continueOffered);
  sharedAfn(run.sharedA, run.gv);
  // The same flag as clickNum11_Corrected, asked for by family and number instead of by name.
  EXPECT_TRUE(run.gv.get(Family::Panel, 11));
}

// The presence of the key decides, not what it holds. If false were read as no save, the title
// would clear the store and the game with it.
TEST_F(SaveGameTest, TheMarkerCountsWhateverItsValue) {
  leaveInStore(dir.path(), {{"saved", false}});
  AppStart run(dir.path());
  EXPECT_TRUE(run.continueOffered);
  EXPECT_TRUE(run.traceLines().empty());  // nothing cleared
}

// h70 and h71 mark the edge of the table: the first is a flag and is written, the second is not
// and is refused. A refused name leaves no key behind.
TEST_F(SaveGameTest, OnlyFlagNamesBecomeKeys) {
  AppStart run(dir.path());
  EXPECT_FALSE(run.sharedA.write("saved", true));  // the marker is written by markSaved only
  EXPECT_FALSE(run.sharedA.write("timeCount", true));
  EXPECT_FALSE(run.sharedA.write("h71", true));
  EXPECT_TRUE(run.sharedA.write("h70", true));
  EXPECT_EQ(run.sharedA.keys(), std::vector<std::string>{"h70"});
}

// Covers a store made without a backend and one whose backend was not opened. In both, writing
// reports false and nothing is kept, so callers need no test of their own before using the store.
TEST(SaveStoreTest, WithoutABackendOrBeforeOpenNothingHappens) {
  SaveStore none;
  none.open(kStoreName);
  EXPECT_FALSE(none.write("t1", true));
  EXPECT_FALSE(none.has("t1"));
  none.markSaved();
  EXPECT_FALSE(hasSavedGame(none));

  std::ostringstream errors;
  TempFolder dir;
  SaveStore unopened(diskStore(dir.path(), errors));
  EXPECT_FALSE(unopened.write("t1", true));
  unopened.clear();
  unopened.flush();
  EXPECT_TRUE(unopened.keys().empty());
}

// Saves that say what play never reaches, each with its one safe reading: the flags
// Continue leaves true, and what the one line names.
struct Contradiction {
  // Becomes part of the test's name, so it may hold only letters and digits and must differ from
  // the others.
  const char* name;
  std::vector<std::pair<std::string, StoreValue>> keys;  // besides the marker
  std::vector<std::string> trueAfter;
  std::vector<std::string> said;  // parts of the one line; none: no line
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// Contradiction. Failures then print the name instead of the raw bytes.
void PrintTo(const Contradiction& c, std::ostream* os) {
  *os << c.name;
}

// The repairs go two ways. A held item raises its missing taken flag, so i5 with t5 false ends
// with both up. A flag nothing sets is dropped: of the six in FlagsNothingSets only h6 stays. i55
// and i58 are held with no taken flag, and that is no contradiction.
const Contradiction kContradictions[] = {
    {"SoundSave",
     {{"t5", true}, {"i5", true}, {"t12", true}, {"h12", true}},
     {"i5", "t5", "t12", "h12"},
     {}},
    {"HeldButNotTaken",
     {{"i5", true}, {"t5", false}},
     {"i5", "t5"},
     {"i5 is in the bag, so t5 is taken"}},
    {"HeldAndTakenKeyAbsent",
     {{"i53", true}},
     {"i53", "t53"},
     {"i53 is in the bag, so t53 is taken"}},
    {"PapersWindowOpen",
     {{"innerwindow", true}, {"innerwindow1", true}},
     {"innerwindow1"},
     {"innerwindow is set"}},
    {"FlagsNothingSets",
     {{"t58", true},
      {"h43", true},
      {"win12click", true},
      {"Clue10_Saw", true},
      {"i60", true},
      {"h6", true}},
     {"h6"},
     {"t58 is set, but nothing in the game sets it", "h43 is set", "win12click is set",
      "Clue10_Saw is set", "i60 is set"}},
    {"PaperMarkersAreNotPickUps", {{"i55", true}, {"i58", true}}, {"i55", "i58"}, {}},
};

class ContradictionTest : public ::testing::TestWithParam<Contradiction> {
 protected:
  TempFolder dir;
};

TEST_P(ContradictionTest, ContinueRepairsTheSaveAndSaysSoInOneLine) {
  // A copy, since the parameter is const. The marker is added to it because Continue would not be
  // offered without one.
  auto keys = GetParam().keys;
  keys.emplace_back("saved", std::string("saved"));
  leaveInStore(dir.path(), keys);
  std::vector<std::string> wanted = GetParam().trueAfter;
  std::vector<std::string> order = FlagTable::get().names();
  // Puts the expected names into the flag table's order, in which trueFlags reports them, so the
  // cases may list them in any order.
  std::sort(wanted.begin(), wanted.end(), [&](const std::string& a, const std::string& b) {
    return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
  });
  {
    AppStart run(dir.path());
    ASSERT_TRUE(run.continueOffered);
    std::ostringstream said;
    sharedAfn(run.sharedA, run.gv, said);
    EXPECT_EQ(trueFlags(run.gv), wanted);
    const std::string line = said.str();
    if (GetParam().said.empty()) {
      EXPECT_EQ(line, "");
      // The marker keeps the title from clearing and there is nothing to repair, so not one store
      // operation may be traced.
      EXPECT_EQ(run.traceLines().size(), 0u) << "a sound save is only read";
    } else {
      // However many contradictions a save has, they share one line; FlagsNothingSets looks for
      // five parts in it.
      EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
      // rfind from position 0 can match at the very start alone, so this asks whether the line
      // begins with these words.
      EXPECT_EQ(line.rfind("plumvale: the saved game contradicts itself", 0), 0u) << line;
      for (const std::string& part : GetParam().said) EXPECT_THAT(line, ::testing::HasSubstr(part));
    }
  }
  // Written through: the next start reads the repaired save, and has nothing to repair.
  AppStart next(dir.path());
  // An empty stream for the second Continue. Had the repair changed the record in memory and not
  // the file, the same contradictions would be reported again here.
  std::ostringstream said;
  sharedAfn(next.sharedA, next.gv, said);
  EXPECT_EQ(trueFlags(next.gv), wanted);
  EXPECT_EQ(said.str(), "");
}

// Names each test after its case, so a failure shows HeldButNotTaken and not an index that shifts
// when a case is added.
INSTANTIATE_TEST_SUITE_P(Saves, ContradictionTest, ::testing::ValuesIn(kContradictions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pv
