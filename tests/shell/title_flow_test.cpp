// The title screen's flows in the real game, run after run on one save folder: what is
// offered, what each choice writes to the save store, and which taps play "Button".

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;

// Goes from the title through the instructions page to the play page. It fits a folder without a
// saved game; with one, the first tap opens the pop-up instead.
const std::string kNewGameThenPlay =
    std::string(kPastIntro) + "tap Playgame1\ntap Playgame2\nwait 20\n";

// Left at its default, `fields` is an empty object and sets no condition, so all events of the
// kind `ev` are counted.
size_t countOf(const TraceLog& trace, const std::string& ev, const Json& fields = Json::object()) {
  return trace.of(ev, fields).size();
}

// The tests here pass no seed for the draw, so they hold only its range to account.
void expectPalnoDrawn(const GameRun& run) {
  const int palno = run.gamevar().at("palno").get<int>();
  EXPECT_GE(palno, 1);
  EXPECT_LE(palno, 5);
}

// The tap on Continue is meant to fail, which ends the run with exit code 1. Trace, state and save
// folder can still be read afterwards, and the remaining checks depend on that.
TEST(TitleFirstStart, OffersNoContinueAndKeepsTheStoreEmpty) {
  const std::string save = freshDir("first-start");
  const GameRun run = playHeadless(std::string(kPastIntro) + "tap continuebtn\n", save);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_THAT(run.err, HasSubstr("\"continuebtn\" is not reachable by the pointer"));
  EXPECT_EQ(run.rootFrame(), 9);
  const long title = run.trace.find("frame", {{"clip", "root"}, {"frame", 9}, {"label", "start"}});
  ASSERT_GE(title, 0);
  EXPECT_EQ(run.trace[title]["t"], 7000);
  // No saved game: the title clears the store itself, and writes nothing.
  EXPECT_GE(run.trace.find("store", {{"op", "clear"}}, title), 0);
  EXPECT_EQ(countOf(run.trace, "store", {{"op", "write"}}), 0u);
  EXPECT_TRUE(savedKeys(save).empty());
  expectPalnoDrawn(run);
}

// Three runs share one save folder, and their order is the point: the second must find no game
// because the first stopped before Play, and the third starts from that same empty store.
TEST(TitleFirstStart, NewGameWritesNothingUntilPlay) {
  const std::string save = freshDir("new-game");

  // New game: "Button", the instructions page, and still nothing saved.
  const GameRun onInstructions = playHeadless(std::string(kPastIntro) + "tap Playgame1\n", save);
  ASSERT_EQ(onInstructions.exitCode, 0) << onInstructions.err;
  EXPECT_EQ(onInstructions.rootFrame(), 15);
  // The index of the tap serves as the start of the next search, so only a sound played after it
  // counts.
  const long newGame = onInstructions.trace.tapOn("Playgame1");
  ASSERT_GE(newGame, 0);
  EXPECT_GE(onInstructions.trace.find("sound", {{"name", "Button"}}, newGame), 0);
  // Cleared by the title, and again by New game.
  EXPECT_EQ(countOf(onInstructions.trace, "store", {{"op", "clear"}}), 2u);
  EXPECT_EQ(countOf(onInstructions.trace, "store", {{"op", "write"}}), 0u);
  EXPECT_TRUE(savedKeys(save).empty());

  // Left on the instructions page, the next start still has no game to continue.
  const GameRun restart = playHeadless(std::string(kPastIntro) + "tap continuebtn\n", save);
  EXPECT_EQ(restart.exitCode, 1);
  EXPECT_THAT(restart.err, HasSubstr("\"continuebtn\" is not reachable"));

  // Play: no sound; the marker is written and flushed, then Clue4_Saw.
  const GameRun played = playHeadless(kNewGameThenPlay, save);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const long play = played.trace.tapOn("Playgame2");
  ASSERT_GE(play, 0);
  EXPECT_TRUE(played.trace.of("sound", Json::object(), play).empty());
  // The last two arguments bound the search from the first event up to the tap on Play, so
  // together with the list below this places the first write after that tap.
  EXPECT_TRUE(played.trace.of("store", {{"op", "write"}}, 0, play).empty());
  std::vector<Json> stored;
  // The time and the event kind are dropped so that the rest of each event can be compared whole,
  // with no unexpected field slipping through.
  for (const Json& e : played.trace.of("store", Json::object(), play)) {
    Json op = e;
    op.erase("t");
    op.erase("ev");
    stored.push_back(op);
  }
  // Guards the three lookups below. More store events may follow them; the comparison of the saved
  // keys further down shows that they leave no other key behind.
  ASSERT_GE(stored.size(), 3u);
  EXPECT_EQ(stored[0], Json({{"op", "write"}, {"key", "saved"}, {"value", "saved"}}));
  EXPECT_EQ(stored[1], Json({{"op", "flush"}}));
  EXPECT_EQ(stored[2], Json({{"op", "write"}, {"key", "Clue4_Saw"}, {"value", true}}));
  EXPECT_EQ(played.gamevar()["Clue4_Saw"], true);
  const std::map<std::string, StoreValue> expected = {{"saved", std::string("saved")},
                                                      {"Clue4_Saw", true}};
  EXPECT_EQ(savedKeys(save), expected);
  expectPalnoDrawn(played);
}

TEST(TitleWithSavedGame, NewGameOpensThePopupAndChangesNothing) {
  // The saved game is made by really playing, not seeded, and the check for the marker makes sure
  // that the second run does start with one.
  const std::string save = freshDir("popup-open");
  ASSERT_EQ(playHeadless(kNewGameThenPlay + "tap zoomshelf\n", save).exitCode, 0);
  const auto before = savedKeys(save);
  ASSERT_EQ(before.count("saved"), 1u);

  const GameRun run = playHeadless(std::string(kPastIntro) + "tap Playgame1\nwait 2000\n", save);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.rootFrame(), 9);
  EXPECT_EQ(countOf(run.trace, "sound", {{"name", "Button"}}), 1u);
  // A title that finds the marker must not clear the store, unlike the one on a first start, and
  // opening the pop-up must not do so either.
  EXPECT_EQ(countOf(run.trace, "store", {{"op", "clear"}}), 0u);
  EXPECT_EQ(countOf(run.trace, "store", {{"op", "write"}}), 0u);
  EXPECT_EQ(savedKeys(save), before);
  expectPalnoDrawn(run);
}

// Three ways lead from the pop-up to the instructions page. Only New game discards the old
// progress, for which the seeded flag t5 stands as the sample.
TEST(TitleWithSavedGame, EachWayOffThePopup) {
  struct Case {
    const char* what;
    const char* tap;
    bool newGame;
  };
  const std::vector<Case> cases = {
      {"New game in the pop-up", "tap @Imgs.Playgame1", true},
      {"Continue in the pop-up", "tap @Imgs.continuebtn", false},
      {"the title's Continue", "tap continuebtn", false},
  };
  for (const Case& c : cases) {
    // Each case seeds its save afresh, because the New game case leaves the store empty.
    const std::string save = freshDir("popup-choice");
    seedSave(save, {{"saved", std::string("saved")}, {"t5", true}});
    // The last line finds the pop-up gone.
    const GameRun run = playHeadless(
        std::string(kPastIntro) + "tap Playgame1\n" + c.tap + "\ntap @Imgs.continuebtn\n", save);
    // The exit code 1 comes from the script's last tap, which looks for the pop-up after it has
    // gone. The 4 in the message is that tap's line, after the intro line, the New game tap and
    // the case's own tap.
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_THAT(run.err, HasSubstr(":4: no object at path \"@Imgs.continuebtn\"")) << c.what;
    EXPECT_EQ(run.rootFrame(), 15) << c.what;
    // One "Button" is for the New game tap that opens the pop-up, the other for the choice made
    // next.
    EXPECT_EQ(countOf(run.trace, "sound", {{"name", "Button"}}), 2u) << c.what;
    EXPECT_EQ(countOf(run.trace, "store", {{"op", "clear"}}), c.newGame ? 1u : 0u) << c.what;
    EXPECT_EQ(countOf(run.trace, "store", {{"op", "write"}}), 0u) << c.what;
    // Continue has to bring t5 back from the store into the running state, while New game must
    // leave no flag set.
    const std::set<std::string> flags =
        c.newGame ? std::set<std::string>() : std::set<std::string>{"t5"};
    EXPECT_EQ(trueFlags(run.gamevar()), flags) << c.what;
    using Keys = std::map<std::string, StoreValue>;
    // After New game not even the marker is kept, as it is written again only by Play.
    const Keys kept = c.newGame ? Keys() : Keys{{"saved", std::string("saved")}, {"t5", true}};
    EXPECT_EQ(savedKeys(save), kept) << c.what;
  }
}

}  // namespace
}  // namespace pv::testing
