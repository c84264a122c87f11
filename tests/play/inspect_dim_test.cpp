// The inspect window dims the whole room left of the inventory shelf, the corner around the
// mute button included, while the mute and hint buttons (above the play screen) stay as they
// were.

#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "support/shot_pixels.h"

namespace pv::testing {
namespace {

TEST(InspectWindowDim, CoversTheRoomUpToTheShelfCornersIncludedButNotTheMuteButton) {
  const std::string shots = freshDir("dim-shots");
  const std::string script = std::string(kPastIntro) +
                             "tap Playgame1\ntap Playgame2\nwait 500\nshot closed.png\n"
                             "tap credits\nwait 300\nshot open.png\n";
  const GameRun run = playHeadless(script, freshDir("dim-save"), {"--shots", shots});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Shot closed(shots + "/closed.png"), open(shots + "/open.png");

  struct Spot {
    const char* where;
    int x, y;
  };
  const Spot dimmed[] = {
      {"the stage's top-left corner", 2, 2},
      {"right of the mute button", 77, 30},
      {"below the mute button", 3, 60},
      {"the mute corner's far edge", 78, 78},
      {"the wall right of the hint button", 154, 40},
      {"the floor at the bottom", 150, 450},
      {"next to the shelf", 670, 240},
  };
  for (const Spot& s : dimmed) {
    const int before = closed.at(s.x, s.y).brightness(), after = open.at(s.x, s.y).brightness();
    EXPECT_LT(after, before * 0.7) << s.where << " is not dimmed: " << before << " -> " << after;
  }
  EXPECT_TRUE(closed.sameAs(open, 20, 14, 24, 12)) << "the mute button's face changed";
  EXPECT_TRUE(closed.sameAs(open, 92, 14, 24, 12)) << "the hint button's face changed";
  EXPECT_TRUE(closed.sameAs(open, 700, 200, 80, 40)) << "the shelf is dimmed";
}

}  // namespace
}  // namespace pv::testing
