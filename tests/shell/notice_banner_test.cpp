// The notice banner over the screens: a paper note at the top centre, clear of the mute
// button and the inventory, above every screen; it holds about five seconds and slides
// away, a second line takes the first one's place, and it never takes a tap.

#include <gtest/gtest.h>

#include "app/screen_notices.h"
#include "shell/notice_banner.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

constexpr int kFrameMs = 1000 / Engine::kFramesPerSecond + 1;

class NoticeBannerTest : public ::testing::Test {
 protected:
  std::shared_ptr<NoticeBanner> banner() { return rig.root().notice(); }
  // The note's box on the stage.
  Rect note() { return banner()->child("note")->bounds(); }
  void frames(int n) { rig.wait(static_cast<int64_t>(n) * kFrameMs); }
  int bannersOnStage() {
    int n = 0;
    for (const auto& c : rig.root().children()) n += c->className() == "NoticeBanner";
    return n;
  }

  ShellRig rig;
};

TEST_F(NoticeBannerTest, SitsAtTheTopCentreAboveEveryScreen) {
  struct Screen {
    const char* label;
    std::function<void(ShellRig&)> reach;
  };
  const std::vector<Screen> screens = {
      {"", [](ShellRig& r) { r.start(); }},  // the intro
      {"start", [](ShellRig& r) { ASSERT_EQ(r.run(kPastIntro), ""); }},
      {"inst", [](ShellRig& r) { ASSERT_EQ(r.run("tap Playgame1\n"), ""); }},
      {"gamepage", [](ShellRig& r) { ASSERT_EQ(r.run("tap Playgame2\nwait 20\n"), ""); }},
      {"cong", [](ShellRig& r) { r.root().gotoAndStop("cong"); }},
  };
  for (const Screen& s : screens) {
    s.reach(rig);
    ASSERT_EQ(rig.root().currentLabel(), s.label);
    rig.root().showNotice(std::string("On ") + s.label);
    frames(12);  // slid in
    ASSERT_TRUE(banner()) << s.label;
    EXPECT_EQ(banner()->text(), std::string("On ") + s.label);
    EXPECT_EQ(rig.root().children().back(), banner()) << s.label << ": drawn above the screen";
    EXPECT_EQ(bannersOnStage(), 1) << s.label;
    const Rect box = note();
    EXPECT_GE(box.y, 0) << s.label;
    EXPECT_LE(box.y + box.height, 100) << s.label;
    EXPECT_NEAR(box.x + box.width / 2, Stage::kWidth / 2, 1) << s.label;
    EXPECT_GT(box.x, 72) << s.label << ": clear of the mute button";
    EXPECT_LT(box.x + box.width, 690) << s.label << ": clear of the inventory";
  }
}

TEST_F(NoticeBannerTest, HoldsAboutFiveSecondsThenSlidesAwayAndLeaves) {
  rig.start();
  ASSERT_EQ(rig.run(kPastIntro), "");
  rig.root().showNotice("The disk is full");
  const double hidden = note().y;
  EXPECT_LT(hidden + note().height, 0) << "starts above the stage";
  frames(11);
  const double shown = note().y;
  EXPECT_GE(shown, 0);
  rig.wait(4500);
  ASSERT_TRUE(banner());
  EXPECT_EQ(note().y, shown) << "still shown after 5 s in all";
  rig.wait(600);
  ASSERT_TRUE(banner());
  EXPECT_LT(note().y, shown) << "sliding away";
  rig.wait(400);
  EXPECT_FALSE(banner()) << "gone once it has slid away";
  EXPECT_EQ(bannersOnStage(), 0);

  // The next line brings a new one.
  rig.root().showNotice("Saved again");
  ASSERT_TRUE(banner());
  EXPECT_EQ(banner()->text(), "Saved again");
}

TEST_F(NoticeBannerTest, ASecondLineReplacesTheFirstAndShowsTheFullTime) {
  rig.start();
  ASSERT_EQ(rig.run(kPastIntro), "");
  rig.root().showNotice("first");
  frames(11);
  const double shown = note().y;
  rig.wait(3000);
  rig.root().showNotice("second");
  EXPECT_EQ(bannersOnStage(), 1);
  EXPECT_EQ(banner()->text(), "second");
  rig.wait(4800);  // 7.8 s after the first, 4.8 s after the second
  ASSERT_TRUE(banner());
  EXPECT_EQ(note().y, shown);

  // While it slides away: back down from where it is, not from above the stage.
  frames(8);
  const double leaving = note().y;
  ASSERT_LT(leaving, shown);
  ASSERT_GT(leaving + note().height, 0);
  rig.root().showNotice("third");
  frames(1);
  EXPECT_GT(note().y, leaving);
  EXPECT_LT(note().y - leaving, 20);
  frames(10);
  EXPECT_EQ(note().y, shown);
  EXPECT_EQ(banner()->text(), "third");
  rig.wait(4700);
  ASSERT_TRUE(banner()) << "the third line shows its full time";
}

TEST_F(NoticeBannerTest, NeverTakesATap) {
  rig.start();
  ASSERT_EQ(rig.run(kPastIntro), "");
  // The note moved over the New game button: a tap there still reaches the button.
  const Point button = rig.pointOf("Playgame1");
  rig.root().showNotice("progress will not be kept");
  frames(11);
  banner()->setY(button.y - note().y - note().height / 2);
  const Rect box = note();
  ASSERT_TRUE(box.contains(button));
  EXPECT_EQ(describe(*rig.engine.input().targetAt(button)), "Playgame1");
  EXPECT_EQ(rig.pointOf("Playgame1").x, button.x) << "not covered for the script runner either";
  rig.tapAt(button);
  EXPECT_EQ(rig.root().currentLabel(), "inst");
  EXPECT_GE(rig.trace().tapOn("Playgame1"), 0);
  // Anywhere on the note a tap passes to what lies below it.
  for (double x = box.x + 4; x < box.x + box.width; x += 37)
    EXPECT_FALSE(banner()->contains(rig.engine.input().targetAt({x, box.y + 30}).get())) << x;
}

TEST_F(NoticeBannerTest, TheAppTracesEachNoticeAndShowsItOnceTheRootIsThere) {
  ScreenNotices notices(rig.engine.trace());
  notices.notice(SaveNotice::NotSaved, "before the root");
  notices.notice(SaveNotice::DiskFull, "still before the root");
  rig.start();
  notices.showOn(std::dynamic_pointer_cast<AdMobExample>(rig.engine.stage().children().back()));
  ASSERT_TRUE(banner());
  EXPECT_EQ(banner()->text(), "still before the root");  // the latest only
  notices.notice(SaveNotice::SavedAgain, "on the intro");
  EXPECT_EQ(banner()->text(), "on the intro");
  EXPECT_EQ(bannersOnStage(), 1);

  const auto traced = rig.trace().of("notice");
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0],
            (Json{{"t", 0}, {"ev", "notice"}, {"kind", "not_saved"}, {"text", "before the root"}}));
  EXPECT_EQ(traced[1]["kind"], "disk_full");
  EXPECT_EQ(traced[2]["kind"], "saved_again");
}

}  // namespace
}  // namespace pv::testing
