// The disk fills up during play and is still full when the player quits: the game says
// so when it happens and again at quit, traces each failure as a failure (never a
// flush), keeps playing, and the next start continues the game as it was last saved.
// The full disk is a 64 KiB tmpfs the test mounts, so this runs as root only.

#include <unistd.h>

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/small_disk.h"
#include "support/child_process.h"
#include "support/run_process.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(DiskFull, SaidWhenItHappensAndAtQuitAndTracedAsFailures) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string dir = freshDir("disk-full");
  const SmallDisk disk(dir + "/saves");
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
  const std::string trace = dir + "/trace.jsonl", log = dir + "/game.log";
  {
    ChildProcess game({PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir", dir + "/saves",
                       "--trace", trace},
                      {}, log, true);
    // The title opens the store (no saved game yet: it is cleared), then the disk fills.
    game.send("frames 215\n");
    ASSERT_TRUE(waitFor(20, [&] {
      return readFile(trace).find("\"op\":\"clear\"") != std::string::npos;
    })) << readFile(log);
    disk.fill();
    // A new game: the play screen writes the marker, flushes and writes a clue.
    game.send("tap Playgame1\nwait 100\ntap Playgame2\nwait 1000\nquit\n");
    EXPECT_EQ(game.wait(30), 0) << readFile(log);
  }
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

  // With room again, the next start has the game as it was last saved: none.
  disk.makeRoom();
  const auto next = runPlumvale({"--headless", "--script", "-", "--save-dir", dir + "/saves"},
                                "frames 215\nquit\n");
  EXPECT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_EQ(savedKeys(dir + "/saves").count("saved"), 0u);
}

}  // namespace
}  // namespace pv::testing
