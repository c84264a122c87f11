// The hints used, across a quit and Continue through the real binary: each counted in the
// save as it shows, the count going on after Continue, and a new game starting from none.

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

std::string hintsKept(const std::string& save) {
  const auto keys = savedKeys(save);
  const auto it = keys.find("hintsUsed");
  return it == keys.end() ? "none" : std::get<std::string>(it->second);
}

TEST(HintCount, CountsEachHintInTheSaveAndGoesOnAfterContinue) {
  const std::string save = freshDir("hint-count");
  const std::string newGame =
      std::string(kPastIntro) + "tap Playgame1\nwait 100\ntap Playgame2\nwait 500\n";
  const std::string cont =
      std::string(kPastIntro) + "tap continuebtn\nwait 100\ntap Playgame2\nwait 500\n";
  // The second hint is the run's last line.
  GameRun first = playHeadless(newGame + "tap hint\nwait 100\ntap hint\n", save);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(hintsKept(save), "2");
  GameRun second = playHeadless(cont + "tap hint\nwait 100\n", save);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(hintsKept(save), "3");
  // After Continue the telling starts again from the room.
  ASSERT_EQ(second.trace.of("hint").size(), 1u);
  EXPECT_EQ(second.trace.of("hint")[0].at("level"), 1);
  GameRun fresh = playHeadless(std::string(kPastIntro) +
                                   "tap Playgame1\nwait 100\ntap @Imgs.Playgame1\nwait 100\n"
                                   "tap Playgame2\nwait 500\n",
                               save);
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
  EXPECT_EQ(hintsKept(save), "none");
}

}  // namespace
}  // namespace pv::testing
