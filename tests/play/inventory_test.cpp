// The inventory panel as a player meets it: items restored by number, a pick-up's icon
// placed and flown in with the input locked, the fifth item scrolling the column, the
// second of three used up, the scroll buttons at and away from their limits, and the
// column's and the copy's motion along their eases.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "play/items_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The panel stands at (690, 64); its slots in view are 80 apart from y 0, the icons
// centred at x 55.
constexpr double kPanelX = 690, kPanelY = 64, kIconX = 55, kPitch = 80;
double slotIconY(double slot) {
  return slot * kPitch + kPitch / 2;
}

std::vector<std::string> names(std::initializer_list<int> numbers, const char* prefix) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back(prefix + std::to_string(n));
  return out;
}

// Written out here, not taken from the engine: the usual back-out curve, overshoot 1.70158.
double backOut(double t) {
  const double s = 1.70158, u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

TEST(InventoryPanel, ContinueListsHeldItemsByNumberWithoutFlyIn) {
  ItemsRig items;
  items.continueWith({"i12", "i3", "i40"});
  EXPECT_THAT(items.inventory().collectArr(), ElementsAre("i3", "i12", "i40"));
  const int order[] = {3, 12, 40};
  for (int slot = 0; slot < 3; ++slot) {
    auto icon = items.icon(order[slot]);
    EXPECT_TRUE(icon->visible()) << order[slot];
    EXPECT_DOUBLE_EQ(icon->x(), kIconX) << order[slot];
    EXPECT_DOUBLE_EQ(icon->y(), slotIconY(slot)) << order[slot];
  }
  EXPECT_EQ(items.sounds("itemcollect"), 0u);
  EXPECT_EQ(findPath(items.rig.engine.stage(), "@tweenMc"), nullptr);
  // The caches: the dummy and icons 1 to 53.
  ASSERT_EQ(items.inventory().posYarray().size(), 54u);
  EXPECT_DOUBLE_EQ(items.inventory().posYarray()[12], slotIconY(1));
  EXPECT_FALSE(items.locked());
}

TEST(InventoryPanel, PickUpLocksInputUntilTheCopyLandsWithTheIconInItsSlotFromTheStart) {
  ItemsRig items;
  items.newGame();
  items.step("tap take12\n");
  const int64_t tapped = items.rig.engine.clock().nowMs();
  // At once: held in the record and the store, the icon shown in the first slot.
  EXPECT_TRUE(Gamevar::instance().get("i12"));
  EXPECT_EQ(items.stored("i12"), true);
  EXPECT_DOUBLE_EQ(items.icon(12)->x(), kIconX);
  EXPECT_DOUBLE_EQ(items.icon(12)->y(), slotIconY(0));
  struct Moment {
    int ms;
    bool locked, copyFlying, iconShown;
  };
  // The lock goes off as the copy lands (700 ms), not with the caches' refresh at 750 ms.
  const Moment moments[] = {
      {0, true, true, true},     {10, true, true, true},    {450, true, true, true},
      {680, true, true, true},   {720, false, false, true}, {740, false, false, true},
      {760, false, false, true}, {960, false, false, true},
  };
  for (const Moment& m : moments) {
    items.rig.engine.advanceTo((tapped + m.ms) * 1000);
    items.check("at " + std::to_string(m.ms) + " ms");
    EXPECT_EQ(items.locked(), m.locked) << m.ms << " ms";
    EXPECT_EQ(findPath(items.rig.engine.stage(), "@tweenMc") != nullptr, m.copyFlying)
        << m.ms << " ms";
    EXPECT_EQ(items.icon(12)->visible(), m.iconShown) << m.ms << " ms";
  }
  EXPECT_EQ(items.sounds("itemcollect"), 1u);
}

TEST(InventoryPanel, TapsDuringThePickUpAreNotTaken) {
  ItemsRig items;
  items.newGame();
  const Point take13 = items.rig.pointOf("take13");
  items.step("tap take12\nwait 300\ntap " + at(take13.x, take13.y) + "\n");
  EXPECT_THAT(items.inventory().collectArr(), ElementsAre("i12"));
  items.wait(600);
  items.step("tap take13\nwait 1000\n");
  EXPECT_THAT(items.inventory().collectArr(), ElementsAre("i12", "i13"));
}

TEST(InventoryPanel, FifthItemScrollsTheColumnOneSlot) {
  ItemsRig items;
  items.continueWith({"i3", "i4", "i5", "i10"});
  items.step("tap take12\nwait 1000\n");
  const Inventory& inv = items.inventory();
  EXPECT_THAT(inv.collectArr(), ElementsAre("i3", "i4", "i5", "i10", "i12"));
  EXPECT_THAT(inv.boxArray(), ElementsAre("box1", "box2", "box3", "box4", "box5"));
  EXPECT_EQ(inv.temboxArr().front(), "box6");
  for (int j = 0; j < 5; ++j)
    EXPECT_DOUBLE_EQ(items.box(inv.boxArray()[j])->y(), (j - 1) * kPitch) << inv.boxArray()[j];
  const int order[] = {3, 4, 5, 10, 12};
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(items.icon(order[k])->y(), slotIconY(k - 1));
  // The first item is above the view: it neither draws nor takes a press there.
  EXPECT_FALSE(pointOn(items.rig.engine.input(), *items.icon(3)));
  EXPECT_TRUE(pointOn(items.rig.engine.input(), *items.icon(12)));
}

TEST(InventoryPanel, RemovingTheSecondOfThreeClosesTheGap) {
  ItemsRig items;
  items.continueWith({"i13", "i14", "i46"});
  items.step("drag inventary.i14 to fruits.obj14\n");
  EXPECT_FALSE(Gamevar::instance().get("i14"));
  EXPECT_EQ(items.stored("i14"), false);
  items.wait(300);
  const Inventory& inv = items.inventory();
  EXPECT_THAT(inv.collectArr(), ElementsAre("i13", "i46"));
  EXPECT_THAT(inv.boxArray(), ElementsAre("box1", "box3", "box4", "box5"));
  EXPECT_EQ(inv.temboxArr().back(), "box2");
  EXPECT_DOUBLE_EQ(items.box("box2")->x(), 16 + 200);  // slid out sideways
  for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(items.box(inv.boxArray()[j])->y(), j * kPitch);
  EXPECT_DOUBLE_EQ(items.icon(46)->y(), slotIconY(1));
  EXPECT_DOUBLE_EQ(items.inventory().posYarray()[46], slotIconY(1));
}

TEST(InventoryPanel, RemovalRearrangesOnlyWhileTheLastBoxIsInView) {
  struct Case {
    const char* what;
    const char* before;         // scrolls first
    std::vector<double> boxes;  // y of the boxes in use after the removal
  };
  const Case cases[] = {
      // Scrolled to the end: the column closes up so the last item stays in slot 4.
      {"scrolled to the end", "tap inup\nwait 300\ntap inup\nwait 300\n", {-80, 0, 80, 160, 240}},
      // At the top, the last box out of view: the gap closes, the column stays put.
      {"at the top", "", {0, 80, 160, 240, 320}},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    items.continueWith(names({12, 13, 14, 15, 16, 17}, "i"));
    items.step(c.before);
    items.step("drag inventary.i14 to fruits.obj14\nwait 600\n");
    std::vector<double> ys;
    for (const auto& b : items.inventory().boxArray()) ys.push_back(items.box(b)->y());
    EXPECT_THAT(ys, ElementsAreArray(c.boxes)) << c.what;
    EXPECT_DOUBLE_EQ(items.icon(17)->y(), c.boxes.back() + kPitch / 2) << c.what;
  }
}

// A scroll button pressed while the column is still closing a gap (or still scrolling)
// goes on from where the column comes to rest: it ends on its slots, with no hole.
TEST(InventoryPanel, AScrollPressedWhileTheColumnMovesEndsOnTheSlots) {
  struct Case {
    const char* button;
    int afterMs;  // after the drop that used an item up
  };
  const Case cases[] = {{"inup", 0},   {"inup", 9},    {"inup", 100},  {"inup", 190},
                        {"indown", 0}, {"indown", 60}, {"indown", 150}};
  for (const Case& c : cases) {
    const std::string what = std::string(c.button) + " " + std::to_string(c.afterMs) + " ms after";
    ItemsRig items;
    items.continueWith(names({12, 13, 14, 15, 16, 17}, "i"));
    items.step("tap inup\nwait 300\ntap inup\nwait 300\n");
    const Point button = items.rig.pointOf(c.button);
    items.step("drag inventary.i14 to fruits.obj14\nwait " + std::to_string(c.afterMs) + "\ntap " +
               at(button.x, button.y) + "\nwait 1000\n");
    const auto& boxes = items.inventory().boxArray();
    const auto& held = items.inventory().collectArr();
    ASSERT_EQ(held.size(), 5u) << what;
    const double top = items.box(boxes[0])->y();
    EXPECT_DOUBLE_EQ(std::fmod(top, kPitch), 0) << what << ": the column stops between slots";
    for (size_t k = 0; k < held.size(); ++k) {
      EXPECT_DOUBLE_EQ(items.box(boxes[k])->y(), top + k * kPitch) << what << ", box " << k;
      EXPECT_DOUBLE_EQ(items.icon(std::stoi(held[k].substr(1)))->y(), top + k * kPitch + kPitch / 2)
          << what << ", " << held[k];
    }
  }
}

TEST(InventoryPanel, ScrollButtonsMoveOnlyWhileAnItemIsOutOfView) {
  ItemsRig items;
  items.continueWith(names({12, 13, 14, 15, 16, 17}, "i"));
  const Point up = items.rig.pointOf("inup"), down = items.rig.pointOf("indown");
  const std::string inup = "tap " + at(up.x, up.y) + "\n";
  const std::string indown = "tap " + at(down.x, down.y) + "\n";
  struct Step {
    std::string taps;
    double firstBox, lastBox;
  };
  // Six items from the top: the last box starts at 400, two slots below the view.
  const Step steps[] = {
      {indown, 0, 400},          // at the top already
      {inup, -80, 320},          //
      {inup + inup, -160, 240},  // the second tap falls in the lock
      {inup, -160, 240},         // the last item is in the fourth slot
      {indown, -80, 320},        //
      {indown, 0, 400},          //
      {indown, 0, 400},          //
  };
  for (const Step& s : steps) {
    items.step(s.taps);
    EXPECT_TRUE(items.locked()) << s.taps;
    items.wait(260);
    EXPECT_FALSE(items.locked()) << s.taps;
    const Inventory& inv = items.inventory();
    EXPECT_DOUBLE_EQ(items.box(inv.boxArray().front())->y(), s.firstBox) << s.taps;
    EXPECT_DOUBLE_EQ(items.box(inv.boxArray().back())->y(), s.lastBox) << s.taps;
    EXPECT_DOUBLE_EQ(items.icon(12)->y(), s.firstBox + kPitch / 2) << s.taps;
    EXPECT_DOUBLE_EQ(inv.posYarray()[17], s.lastBox + kPitch / 2) << s.taps;
  }
}

TEST(InventoryPanel, ColumnMovesAlongTheBackOutEase) {
  ItemsRig items;
  items.continueWith(names({12, 13, 14, 15, 16, 17}, "i"));
  items.step("tap inup\n");
  const int64_t started = items.rig.engine.clock().nowUs();
  bool overshot = false;
  for (int frame = 1; frame <= 5; ++frame) {
    items.rig.engine.runFrames(1);
    const double t = (items.rig.engine.clock().nowUs() - started) / 200000.0;
    ASSERT_LT(t, 1);
    const double expected = 400 + (320 - 400) * backOut(t);
    EXPECT_NEAR(items.box("box6")->y(), expected, 1e-9) << "t " << t;
    EXPECT_NEAR(items.icon(17)->y(), expected + kPitch / 2, 1e-9) << "t " << t;
    overshot = overshot || items.box("box6")->y() < 320;
  }
  EXPECT_TRUE(overshot) << "back-out passes its end before settling";
  items.check("mid scroll");
}

TEST(InventoryPanel, CopyPopsToTheMiddleThenSpinsStraightIntoItsSlot) {
  ItemsRig items;
  items.newGame();
  Engine& engine = items.rig.engine;
  const Point from = items.rig.pointOf("take12");
  items.step("tap take12\n");
  const int64_t tapped = engine.clock().nowUs();
  auto copy = std::dynamic_pointer_cast<Clip>(findPath(engine.stage(), "@tweenMc"));
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->currentFrame(), 12);
  EXPECT_FALSE(copy->mouseEnabled());
  // First leg, 500 ms to the middle of the stage at scale 2.
  engine.runFrames(6);
  double t = (engine.clock().nowUs() - tapped) / 500000.0;
  ASSERT_LT(t, 1);
  EXPECT_NEAR(copy->x(), from.x + (400 - from.x) * backOut(t), 1e-9);
  EXPECT_NEAR(copy->y(), from.y + (240 - from.y) * backOut(t), 1e-9);
  EXPECT_NEAR(copy->scaleX(), 1 + backOut(t), 1e-9);
  // It arrives exactly there (scale 2, no turn yet); the second leg starts from that frame.
  int64_t landed = -1;
  for (int frame = 0; frame < 30 && landed < 0; ++frame) {
    engine.runFrames(1);
    if (copy->scaleX() == 2 && copy->rotation() == 0) landed = engine.clock().nowUs();
  }
  ASSERT_GE(landed, 0);
  EXPECT_NEAR(copy->x(), 400, 1e-9);
  EXPECT_NEAR(copy->y(), 240, 1e-9);
  // Second leg, 200 ms into the first slot, four turns, back to scale 1, linear.
  const Point slot{kPanelX + kIconX, kPanelY + slotIconY(0)};
  engine.runFrames(3);
  t = (engine.clock().nowUs() - landed) / 200000.0;
  ASSERT_GT(t, 0);
  ASSERT_LT(t, 1);
  EXPECT_NEAR(copy->x(), 400 + (slot.x - 400) * t, 1e-9);
  EXPECT_NEAR(copy->y(), 240 + (slot.y - 240) * t, 1e-9);
  EXPECT_NEAR(copy->rotation(), 1440 * t, 1e-9);
  EXPECT_NEAR(copy->scaleX(), 2 - t, 1e-9);
  items.check("mid flight");
  engine.runFrames(4);
  EXPECT_EQ(copy->parent(), nullptr);  // landed and removed
  EXPECT_NEAR(copy->x(), slot.x, 1e-9);
  EXPECT_NEAR(copy->y(), slot.y, 1e-9);
}

TEST(InventoryPanel, FifthCopyFliesIntoTheFourthSlot) {
  ItemsRig items;
  items.continueWith({"i3", "i4", "i5", "i10"});
  items.step("tap take12\n");
  auto copy = std::dynamic_pointer_cast<Clip>(findPath(items.rig.engine.stage(), "@tweenMc"));
  ASSERT_TRUE(copy);
  items.wait(1000);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_NEAR(copy->x(), kPanelX + kIconX, 1e-9);
  EXPECT_NEAR(copy->y(), kPanelY + slotIconY(3), 1e-9);
}

TEST(InventoryPanel, RemovelTakesOffExactlyTheIconPressHandlers) {
  ItemsRig items;
  items.continueWith({"i46"});
  for (int n = 1; n <= 53; ++n) EXPECT_TRUE(items.icon(n)->hasListener(EventType::Press)) << n;
  Stage& stage = items.rig.engine.stage();
  EXPECT_TRUE(stage.hasListener(EventType::Release));
  EXPECT_TRUE(stage.hasListener(EventType::Leave));
  items.play().tearDown();
  for (int n = 1; n <= 53; ++n) EXPECT_FALSE(items.icon(n)->hasListener(EventType::Press)) << n;
  EXPECT_FALSE(stage.hasListener(EventType::Release));
  EXPECT_FALSE(stage.hasListener(EventType::Leave));
  items.step("press inventary.i46\nmove 300 215\n");
  EXPECT_FALSE(items.play().drag().holding());
  EXPECT_DOUBLE_EQ(items.icon(46)->y(), slotIconY(0));
}

}  // namespace
}  // namespace pv::testing
