// The real game killed with SIGKILL in the middle of play keeps everything it wrote,
// also what came after the last flush: the next start offers Continue and restores it.

#include <signal.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/child_process.h"
#include "support/run_process.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;

TEST(KilledGame, WritesAfterTheLastFlushSurviveAndContinueRestoresThem) {
  const std::string dir = freshDir("killed-game");
  const std::string trace = dir + "/trace.jsonl";
  {
    // A player starts a new game; the play screen writes the marker, flushes, and then
    // writes Clue4_Saw. The process dies before anything flushes again.
    ChildProcess game(
        {PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir", dir, "--trace", trace}, {},
        dir + "/game.log", true);
    game.send("frames 215\ntap Playgame1\nwait 100\ntap Playgame2\nwait 100\n");
    ASSERT_TRUE(waitFor(20, [&] {
      return readFile(trace).find("\"key\":\"Clue4_Saw\"") != std::string::npos;
    })) << readFile(dir + "/game.log");
    game.signal(SIGKILL);
    EXPECT_EQ(game.wait(10), 128 + SIGKILL);
  }
  const std::string before = readFile(trace);
  const size_t marker = before.find("\"key\":\"saved\"");
  ASSERT_NE(marker, std::string::npos);
  // Clue4_Saw came after the marker's flush, and nothing flushed after it.
  const size_t clue = before.find("\"key\":\"Clue4_Saw\"");
  EXPECT_GT(clue, marker);
  EXPECT_EQ(before.find("\"op\":\"flush\"", clue), std::string::npos);

  auto next = runPlumvale({"--headless", "--script", "-", "--save-dir", dir, "--dump-state"},
                          "frames 215\ntap continuebtn\nwait 100\nquit\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  const auto state = nlohmann::json::parse(next.out.substr(next.out.find('{')));
  EXPECT_EQ(state["root"]["label"], "inst");  // Continue was offered and taken
  EXPECT_EQ(state["Gamevar"]["Clue4_Saw"], true);
  EXPECT_THAT(next.err, ::testing::Not(HasSubstr("unusable")));
}

}  // namespace
}  // namespace pv::testing
