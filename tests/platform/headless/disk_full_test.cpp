// The disk fills up during play: the game says so when it happens (on the error stream
// and on screen, once, not with every retry), traces each failure as a failure (never a
// flush) and keeps playing. Still full at quit, it says so again on the error stream and
// the next start continues the game as it was last saved; with room again mid-game, the
// player is told that it saved again. The full disk is a 64 KiB tmpfs the test mounts, so
// this runs as root only.

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/save_notices.h"
#include "platform/headless/notice_shot.h"
#include "platform/headless/small_disk.h"
#include "support/child_process.h"
#include "support/run_process.h"
#include "support/save_files.h"
#include "support/trace_log.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The game on a small disk, driven line by line: it is at the title, the store opened
// (no saved game yet: it is cleared), and the disk then fills up.
class DiskFull : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    disk = std::make_unique<SmallDisk>(dir + "/saves");
    if (!disk->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    std::filesystem::create_directories(dir + "/shots");
    game = std::make_unique<ChildProcess>(
        std::vector<std::string>{PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir",
                                 dir + "/saves", "--trace", trace, "--shots", dir + "/shots"},
        std::map<std::string, std::string>{}, log, true);
    game->send("frames 215\n");
    ASSERT_TRUE(waitFor(20, [&] {
      return readFile(trace).find("\"op\":\"clear\"") != std::string::npos;
    })) << readFile(log);
    disk->fill();
  }
  void TearDown() override { game.reset(); }

  // Sends the rest of the run and waits for its end.
  void finish(const std::string& script) {
    game->send(script);
    EXPECT_EQ(game->wait(30), 0) << readFile(log);
    game.reset();
  }
  std::vector<Json> notices() const { return TraceLog::parse(readFile(trace)).of("notice"); }
  bool shown(const std::string& shot) const { return noticeShownIn(dir + "/shots/" + shot); }

  const std::string dir = freshDir("disk-full");
  const std::string trace = dir + "/trace.jsonl", log = dir + "/game.log";
  std::unique_ptr<SmallDisk> disk;
  std::unique_ptr<ChildProcess> game;
};

TEST_F(DiskFull, SaidWhenItHappensAndAtQuitAndTracedAsFailures) {
  // A new game: it clears the store, then the play screen writes the marker, flushes and
  // writes a clue; each of them fails, and each retries what is waiting.
  finish(
      "tap Playgame1\nwait 100\nshot instructions.png\ntap Playgame2\nwait 1000\n"
      "shot room.png\nwait 5000\nshot later.png\nquit\n");
  const std::string said = readFile(log);
  EXPECT_THAT(said, HasSubstr("database or disk is full"));
  EXPECT_THAT(said, HasSubstr("the latest progress is not saved yet"));
  EXPECT_THAT(said, HasSubstr("quitting without saving the latest progress"));
  EXPECT_THAT(said, HasSubstr("the next start continues the game as it was last saved"));

  const std::string traced = readFile(trace);
  EXPECT_THAT(traced, HasSubstr(R"("op":"write","key":"saved")"));
  EXPECT_THAT(traced, HasSubstr(R"("op":"write_failed","key":"saved")"));
  EXPECT_THAT(traced, HasSubstr(R"("op":"write_failed","key":"Clue4_Saw")"));
  EXPECT_THAT(traced, HasSubstr(R"("op":"flush_failed")"));
  EXPECT_THAT(traced, Not(HasSubstr(R"("op":"flush")")));

  // On screen once, when the clear failed, in the player's words: not with every retry,
  // and not at quit (the error stream says that).
  const auto told = notices();
  ASSERT_EQ(told.size(), 1u) << traced;
  EXPECT_EQ(told[0]["kind"], "disk_full");
  EXPECT_EQ(told[0]["text"], saveNoticeText(SaveNotice::DiskFull));
  const TraceLog events = TraceLog::parse(traced);
  // Told as New game's clear failed.
  EXPECT_GT(events.find("notice"), events.tapOn("Playgame1"));
  EXPECT_LT(events.find("notice"), events.find("store", {{"op", "clear_failed"}}));
  EXPECT_TRUE(shown("instructions.png"));
  EXPECT_TRUE(shown("room.png")) << "still shown a second later, over the room";
  EXPECT_FALSE(shown("later.png")) << "gone after about five seconds";

  // With room again, the next start has the game as it was last saved: none.
  disk->makeRoom();
  const auto next = runPlumvale({"--headless", "--script", "-", "--save-dir", dir + "/saves"},
                                "frames 215\nquit\n");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(savedKeys(dir + "/saves").count("saved"), 0u);
}

TEST_F(DiskFull, RoomAgainMidGameIsToldOnceAndNothingIsLost) {
  // New game fails to clear; with room again, Play saves it all and says so once.
  game->send("tap Playgame1\nwait 100\n");
  ASSERT_TRUE(waitFor(20, [&] { return notices().size() == 1; })) << readFile(log);
  disk->makeRoom();
  finish("tap Playgame2\nwait 6000\nshot room.png\nquit\n");

  const auto told = notices();
  ASSERT_EQ(told.size(), 2u) << readFile(trace);
  EXPECT_EQ(told[0]["kind"], "disk_full");
  EXPECT_EQ(told[1]["kind"], "saved_again");
  EXPECT_EQ(told[1]["text"], saveNoticeText(SaveNotice::SavedAgain));
  const TraceLog traced = TraceLog::parse(readFile(trace));
  EXPECT_GT(traced.find("notice", {{"kind", "saved_again"}}), traced.tapOn("Playgame2"));
  EXPECT_FALSE(shown("room.png")) << "the room without a notice, for the other test's check";
  EXPECT_THAT(readFile(log), Not(HasSubstr("quitting without saving")));
  const auto keys = savedKeys(dir + "/saves");
  EXPECT_EQ(keys.count("saved"), 1u);
  EXPECT_EQ(keys.count("Clue4_Saw"), 1u);
}

}  // namespace
}  // namespace pv::testing
