// The title screen's clips, looked at directly: Continue hidden without a saved game,
// the variant drawn anew for every title, and the confirmation pop-up's place.

#include <gtest/gtest.h>

#include "support/shell_rig.h"

namespace pv::testing {
namespace {

size_t popupsOn(const AdMobExample& root) {
  size_t n = 0;
  for (const auto& child : root.children()) n += child->className() == "Imgs";
  return n;
}

TEST(TitleScreen, NoSavedGameHidesContinue) {
  ShellRig rig;
  rig.start();
  ASSERT_EQ(rig.run(kPastIntro), "");
  ASSERT_EQ(rig.root().currentLabel(), "start");
  EXPECT_FALSE(rig.clip("continuebtn").visible());
  EXPECT_TRUE(rig.clip("Playgame1").visible());
  EXPECT_TRUE(rig.memory().keys().empty());
}

TEST(TitleScreen, VariantShowsThePalnoDrawnForThisTitle) {
  const std::vector<std::pair<double, int>> draws = {
      {0.0, 1}, {0.2, 2}, {0.5, 3}, {0.79, 4}, {0.999, 5}};
  for (const auto& [r, palno] : draws) {
    ShellRig rig;
    Gamevar& gv = Gamevar::instance();
    gv.setRandom([r = r] { return r; });
    gv.palno = palno % 5 + 1;  // anything but the value this title draws
    rig.start();
    ASSERT_EQ(rig.run(kPastIntro), "");
    EXPECT_EQ(gv.palno, palno) << "r = " << r;
    EXPECT_EQ(rig.clip("variant").currentFrame(), palno) << "r = " << r;
  }
}

TEST(TitleScreen, PopupStandsAt555By260OverTheTitleAndLeavesWithIt) {
  ShellRig rig;
  rig.memory().open(kStoreName);
  rig.memory().write(kMarkerKey, std::string(kMarkerValue));
  rig.start();
  ASSERT_EQ(rig.run(std::string(kPastIntro) + "tap Playgame1\n"), "");
  ASSERT_EQ(popupsOn(rig.root()), 1u);
  const auto popup = rig.root().children().back();
  EXPECT_EQ(popup->className(), "Imgs");
  EXPECT_EQ(popup->x(), 555);
  EXPECT_EQ(popup->y(), 260);
  EXPECT_EQ(rig.root().flow().openPopup(), popup);
  EXPECT_EQ(rig.root().currentLabel(), "start");

  // However often New game is tapped, no pop-up outlives the title.
  ASSERT_EQ(rig.run("tap Playgame1\ntap continuebtn\n"), "");
  EXPECT_EQ(rig.root().currentLabel(), "inst");
  EXPECT_EQ(popupsOn(rig.root()), 0u);
}

}  // namespace
}  // namespace pv::testing
