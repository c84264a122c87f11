// Two copies of the game on one save folder: the second is refused at start-up with one
// line and exit code 1; the first plays and saves on, and once it has ended the folder is
// free again and holds what it saved.

#include <string>

#include <gtest/gtest.h>

#include "support/child_process.h"
#include "support/run_process.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

TEST(SecondCopy, IsRefusedWhileTheFirstRunsAndTheFirstSavesOn) {
  const std::string dir = freshDir("second-copy");
  const std::string saves = dir + "/saves", trace = dir + "/trace.jsonl", log = dir + "/game.log";
  ChildProcess first(
      {PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir", saves, "--trace", trace}, {},
      log, true);
  // At the title the store is open (a new game clears it).
  first.send("frames 215\n");
  ASSERT_TRUE(waitFor(20, [&] {
    return readFile(trace).find("\"op\":\"clear\"") != std::string::npos;
  })) << readFile(log);

  writeFile(dir + "/quit.script", "quit\n");
  ProcessResult second = runPlumvale(
      {"--headless", "--script", dir + "/quit.script", "--save-dir", saves, "--dump-state"});
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, "plumvale: " + saves +
                            ": the save folder is in use by another copy of the game; close "
                            "that one first\n");
  EXPECT_EQ(second.out, "");  // it never ran

  // The first starts a new game: the play screen writes the marker.
  first.send("tap Playgame1\nwait 100\ntap Playgame2\nwait 1000\nquit\n");
  EXPECT_EQ(first.wait(30), 0) << readFile(log);
  auto saved = savedKeys(saves);
  EXPECT_EQ(saved[kMarkerKey], StoreValue(std::string(kMarkerValue)));

  ProcessResult after =
      runPlumvale({"--headless", "--script", dir + "/quit.script", "--save-dir", saves});
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.err, "");
}

}  // namespace
}  // namespace pv::testing
