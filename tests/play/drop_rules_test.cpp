// Dragging items out of the inventory onto the places in the rooms where they fit, as a
// player does: every single target in its room, each reason a drop is refused, the slot
// groups (the first empty slot in order, the rabbits' own places, anywhere over the
// bugs, the bees waiting for the diamonds), the clue given by the completing drop itself,
// completion 250 ms later and not after the room was left, the egg places of the nest
// panel.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include "play/items_rig.h"

namespace pv::testing {
namespace {

// The slot position is in the inventory column's own coordinates. Tests that compare an icon with
// kFirstSlotY put the item in the first slot, usually by making it the only item held.
constexpr double kIconX = 55, kFirstSlotY = 40;

// A stage point over nothing in "pg1".
const std::string kEmptyFloor = "300 215";

// The item is used: flags and store say so, "objhit" played once, the icon is hidden.
void expectUsed(ItemsRig& items, int item, const std::string& flag, const std::string& what) {
  const std::string held = "i" + std::to_string(item);
  EXPECT_TRUE(Gamevar::instance().get(flag)) << what;
  // The live flag and the saved one are checked apart: a drop that changed only Gamevar would be
  // lost at the next start.
  EXPECT_EQ(items.stored(flag), true) << what;
  EXPECT_FALSE(Gamevar::instance().get(held)) << what;
  EXPECT_EQ(items.stored(held), false) << what;
  // Exactly one: a drop that filled two places, or was handled twice, would fail here.
  EXPECT_EQ(items.sounds("objhit"), 1u) << what;
  EXPECT_FALSE(items.icon(item)->visible()) << what;
}

// The drop was refused: nothing changed and the icon is back in its slot at once.
void expectRefused(ItemsRig& items, int item, const std::string& flag, bool flagBefore,
                   const std::string& what) {
  EXPECT_EQ(Gamevar::instance().get(flag), flagBefore) << what;
  EXPECT_TRUE(Gamevar::instance().get("i" + std::to_string(item))) << what;
  EXPECT_EQ(items.sounds("objhit"), 0u) << what;
  auto icon = items.icon(item);
  EXPECT_TRUE(icon->visible()) << what;
  EXPECT_DOUBLE_EQ(icon->x(), kIconX) << what;
  EXPECT_DOUBLE_EQ(icon->y(), kFirstSlotY) << what;
  EXPECT_EQ(icon->parent(), items.inventory().column().get()) << what;
  EXPECT_FALSE(items.play().drag().holding()) << what;
}

TEST(DropRules, EverySingleTargetTakesItsItemInItsRoomOnlyWithNoPanelOpen) {
  struct Row {
    int item;
    const char* room;
    const char* target;
  };
  const Row rows[] = {
      {12, "pg7", "waters"},  {40, "pg6", "redds"},   {41, "pg2", "balls"},
      {42, "pg5", "leafs"},   {44, "pg4", "brushes"}, {45, "pg4", "srewdrives"},
      {46, "pg1", "chillys"}, {47, "pg5", "axesd"},   {48, "pg6", "hammers"},
      {49, "pg4", "doors5"},  {50, "pg5", "boxs5"},   {51, "pg2", "lockss"},
      {52, "pg3", "boxsd1"},  {53, "pg1", "doors2"},
  };
  for (const Row& r : rows) {
    const std::string item = std::to_string(r.item), flag = "h" + item;
    const std::string drag = "drag inventary.i" + item + " to " + r.target + "\n";
    ItemsRig items;
    items.continueWith({"i" + item});
    items.goTo(r.room);
    items.play().setZoomsvar(true);
    items.step(drag);
    expectRefused(items, r.item, flag, false, flag + " with a panel open");
    items.play().setZoomsvar(false);
    items.step(drag);
    expectUsed(items, r.item, flag, flag);
    EXPECT_EQ(items.target(r.target).currentFrame(), 2) << flag;
    EXPECT_TRUE(items.target(r.target).isPlaying()) << flag;
  }
}

TEST(DropRules, EachReasonToRefuseADropLeavesEverythingAsItWas) {
  struct Case {
    const char* why;
    std::vector<std::string> saved;         // besides i46
    std::function<void(ItemsRig&)> before;  // what the room looks like
    std::string drop;                       // script lines that drag and release
  };
  const std::string onTarget = "drag inventary.i46 to chillys\n";
  const Case cases[] = {
      {"wrong room", {}, [](ItemsRig& i) { i.goTo("pg2"); }, onTarget},
      {"close-up", {}, [](ItemsRig& i) { i.step("tap zoomshelf\n"); }, onTarget},
      {"target not on frame 1",
       {},
       [](ItemsRig& i) { i.target("chillys").gotoAndStop(5); },
       onTarget},
      {"flag already set", {"h46"}, nullptr, onTarget},
      {"no overlap",
       {},
       nullptr,
       "press inventary.i46\nmove " + kEmptyFloor + "\nrelease " + kEmptyFloor + "\n"},
      {"panel open", {}, [](ItemsRig& i) { i.play().setZoomsvar(true); }, onTarget},
      {"inspect window open",
       {},
       [](ItemsRig& i) {
         i.play().child("iner")->setScaleX(1.01);
         i.play().child("iner")->setScaleY(1.01);
       },
       onTarget},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    std::vector<std::string> saved = c.saved;
    saved.push_back("i46");
    items.continueWith(saved);
    const bool flagBefore = Gamevar::instance().get("h46");
    if (c.before) c.before(items);
    const int frameBefore = items.target("chillys").currentFrame();
    items.step(c.drop);
    expectRefused(items, 46, "h46", flagBefore, c.why);
    EXPECT_EQ(items.target("chillys").currentFrame(), frameBefore) << c.why;
  }
}

TEST(DropRules, GroupsTakeNothingWhileAPanelIsOpenExceptTheOwls) {
  struct Row {
    const char* group;
    const char* room;
    int item;
    bool taken;
  };
  const Row rows[] = {
      {"fruits", "pg1", 13, false}, {"butterfly", "pg6", 15, false}, {"massks", "pg5", 19, false},
      {"banana", "pg4", 22, false}, {"owlss", "pg7", 26, true},      {"rabbits", "pg3", 29, false},
      {"buggs", "pg1", 33, false},  {"dimonds", "pg2", 36, false},   {"bees", "pg6", 38, false},
  };
  for (const Row& r : rows) {
    const std::string item = std::to_string(r.item), slot = "obj" + item;
    ItemsRig items;
    items.continueWith({"i" + item});
    items.goTo(r.room);
    items.play().setZoomsvar(true);
    items.step("drag inventary.i" + item + " to " + r.group + "." + slot + "\n");
    EXPECT_EQ(Gamevar::instance().get("h" + item), r.taken) << r.group;
    EXPECT_EQ(items.target(r.group).childByName(slot)->visible(), r.taken) << r.group;
    if (r.taken) {
      expectUsed(items, r.item, "h" + item, r.group);
    } else {
      expectRefused(items, r.item, "h" + item, false, r.group);
    }
  }
}

// Fruits: obj13 at stage (420..470, 90..140), obj14 at (490..540, 90..140).
TEST(DropRules, AGroupFillsTheFirstEmptySlotTheIconOverlaps) {
  struct Case {
    const char* what;
    int item;
    bool slot13Filled;
    std::string at;     // where the icon is released
    const char* shown;  // the slot that shows afterwards, "" for none
  };
  // In the first case x 480 lies in the gap between the slots (470 to 490) and the icon reaches
  // into both. The earlier slot wins, so item 14 shows obj13 and sets h13. In the second, item 13
  // at x 515 touches only obj14 and sets h14.
  const Case cases[] = {
      {"over both empty slots", 14, false, "480 115", "obj13"},
      {"over its own empty slot", 13, false, "515 115", "obj14"},
      {"over a filled slot only", 14, true, "445 115", ""},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    std::vector<std::string> saved = {"i" + std::to_string(c.item)};
    if (c.slot13Filled) saved.push_back("h13");
    items.continueWith(saved);
    Clip& fruits = items.target("fruits");
    // Shown by hand, so that the slot counts as filled whether or not loading h13 has already made
    // it visible.
    if (c.slot13Filled) fruits.childByName("obj13")->setVisible(true);
    items.step("press inventary.i" + std::to_string(c.item) + "\nmove " + c.at + "\nrelease " +
               c.at + "\n");
    const std::string shown = c.shown;
    EXPECT_EQ(fruits.childByName("obj13")->visible(), c.slot13Filled || shown == "obj13") << c.what;
    EXPECT_EQ(fruits.childByName("obj14")->visible(), shown == "obj14") << c.what;
    if (shown.empty()) {
      expectRefused(items, c.item, "h14", false, c.what);
    } else {
      // The flag follows the slot that was filled, not the item: substr(3) cuts "obj" off, so
      // "obj13" gives h13 even when item 14 was dropped. The icon that disappears is still the
      // dropped item's.
      expectUsed(items, c.item, "h" + shown.substr(3), c.what);
      // One drop fills one slot, even when the icon lies over both.
      EXPECT_EQ(Gamevar::instance().get("h13") && Gamevar::instance().get("h14"), false) << c.what;
    }
  }
}

// The two groups differ in what decides the slot. For the rabbits it is the item: 31 dropped on
// obj29 shows obj31 and sets h31. For the bugs it is the order: 35 dropped at (200, 250), over no
// slot, shows obj33 and sets h33.
TEST(DropRules, RabbitsShowTheDroppedItemAndBugsTakeItAnywhereOverTheClip) {
  struct Case {
    const char* what;
    const char* room;
    int item;
    std::string drop;
    const char* group;
    const char* shown;
    std::vector<const char*> empty;
  };
  const Case cases[] = {
      {"item 31 over the rabbits' empty obj29",
       "pg3",
       31,
       "drag inventary.i31 to rabbits.obj29\n",
       "rabbits",
       "obj31",
       {"obj29", "obj30", "obj32"}},
      // Over the bugs' clip, below no slot (the slots start at y 290).
      {"item 35 over the bugs away from the slots",
       "pg1",
       35,
       "press inventary.i35\nmove 200 250\nrelease 200 250\n",
       "buggs",
       "obj33",
       {"obj34", "obj35"}},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    items.continueWith({"i" + std::to_string(c.item)});
    items.goTo(c.room);
    items.step(c.drop);
    Clip& group = items.target(c.group);
    EXPECT_TRUE(group.childByName(c.shown)->visible()) << c.what;
    // Skips the three letters of "obj" by pointer, so "obj33" yields h33.
    expectUsed(items, c.item, std::string("h") + (c.shown + 3), c.what);
    for (const char* e : c.empty) {
      EXPECT_FALSE(group.childByName(e)->visible()) << c.what << ": " << e;
      EXPECT_FALSE(Gamevar::instance().get(std::string("h") + (e + 3))) << c.what << ": " << e;
    }
  }
}

// The clue of a group is the player's from the drop that completes it, whatever comes
// next; the animation 250 ms later only shows it, and only to a player still there.
TEST(DropRules, AGroupGivesItsClueAtItsLastItemAndCompletes250msLaterUnlessLeft) {
  struct Case {
    const char* what;
    std::string after;  // right after the second fruit
    bool animates;
  };
  const Case cases[] = {
      {"staying in the room", "", true},
      {"leaving at once", "tap pg2\n", false},
      {"leaving and coming back at once", "tap pg2\ntap pg1\n", false},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    items.continueWith({"i13", "i14"});
    items.step("drag inventary.i13 to fruits.obj13\nwait 400\n");
    EXPECT_EQ(items.target("fruits").currentFrame(), 1) << c.what << ": one fruit starts nothing";
    EXPECT_FALSE(Gamevar::instance().get("Clue6_Saw")) << c.what;
    items.step("drag inventary.i14 to fruits.obj14\n" + c.after);
    EXPECT_TRUE(Gamevar::instance().get("Clue6_Saw")) << c.what;
    EXPECT_EQ(items.stored("Clue6_Saw"), true) << c.what;
    const int64_t placed = items.rig.engine.clock().nowMs();
    items.rig.engine.advanceTo((placed + 240) * 1000);
    if (items.play().currentLabel() == "pg1") {
      EXPECT_EQ(items.target("fruits").currentFrame(), 1) << c.what << ": before 250 ms";
    }
    items.rig.engine.advanceTo((placed + 260) * 1000);
    items.check(c.what);
    if (!c.after.empty()) items.goTo("pg1");
    Clip& fruits = items.target("fruits");
    EXPECT_EQ(fruits.currentFrame() > 1, c.animates) << c.what;
    EXPECT_TRUE(Gamevar::instance().get("h13") && Gamevar::instance().get("h14")) << c.what;
  }
}

// The order of the two groups matters: bees placed before the diamonds wait on frame 1, while bees
// placed after them start after the usual delay.
TEST(DropRules, BeesCompleteOnlyWithTheDiamondsInPlace) {
  ItemsRig items;
  items.continueWith({"i36", "i37", "i38", "i39"});
  items.goTo("pg6");
  items.step("drag inventary.i38 to bees.obj38\ndrag inventary.i39 to bees.obj39\nwait 400\n");
  EXPECT_TRUE(Gamevar::instance().get("h38") && Gamevar::instance().get("h39"));
  EXPECT_EQ(items.target("bees").currentFrame(), 1) << "a diamond slot is still empty";
  items.goTo("pg2");
  items.step("drag inventary.i36 to dimonds.obj36\ndrag inventary.i37 to dimonds.obj37\n");
  items.wait(400);
  EXPECT_GT(items.target("dimonds").currentFrame(), 1);

  // With the diamonds already in place, the second bee starts the bees.
  ItemsRig later;
  // Both rigs work on the one Gamevar instance, so everything asked of the first rig has to come
  // before this one loads its own save.
  later.continueWith({"h36", "h37", "i38", "i39"});
  later.goTo("pg6");
  later.step("drag inventary.i38 to bees.obj38\ndrag inventary.i39 to bees.obj39\nwait 400\n");
  EXPECT_GT(later.target("bees").currentFrame(), 1);
}

// The nest panel pz20 at (240, 220): egg place k at x 260 + 70 (k - 1), y 250, 50 across.
TEST(DropRules, TheEggGoesToTheFirstEmptyPlaceOfTheOpenNestPanel) {
  struct Case {
    const char* what;
    bool panelShown, panelFlag, windowOpen;
    const char* placed;          // the flag set, "" when refused
    const char* at = "390 275";  // between places 2 (330..380) and 3 (400..450)
  };
  const Case cases[] = {
      {"open, place 1 filled: over places 2 and 3", true, true, false, "t55"},
      {"pz20 closed", false, true, false, ""},
      {"no panel open", true, false, false, ""},
      {"inspect window open", true, true, true, ""},
      {"over place 1 alone, which holds an egg", true, true, false, "", "275 275"},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    items.continueWith({"i43", "t54"});
    items.goTo("pg3");
    if (c.panelShown) items.target("pz20").gotoAndStop(2);
    items.play().setZoomsvar(c.panelFlag);
    if (c.windowOpen) {
      items.play().child("iner")->setScaleX(1.01);
      items.play().child("iner")->setScaleY(1.01);
    }
    auto first = items.target("pz20").child("egg1");
    const int firstFrame = first ? first->currentFrame() : 0;
    items.step(std::string("press inventary.i43\nmove ") + c.at + "\nrelease " + c.at + "\n");
    Clip& panel = items.target("pz20");
    Clip& nest = items.target("pz2");
    const std::string placed = c.placed;
    if (placed.empty()) {
      expectRefused(items, 43, "t55", false, c.what);
      EXPECT_EQ(panel.child("egg2")->currentFrame(), 1) << c.what;
      // The egg already there is not laid again.
      if (first) {
        EXPECT_EQ(first->currentFrame(), firstFrame) << c.what;
        EXPECT_FALSE(first->isPlaying()) << c.what;
      }
      continue;
    }
    // Places are still empty: the egg stays in the bag, held in the save as well.
    EXPECT_TRUE(Gamevar::instance().get("t55")) << c.what;
    EXPECT_EQ(items.stored("t55"), true) << c.what;
    EXPECT_EQ(items.stored("i43"), true) << c.what;
    EXPECT_EQ(items.sounds("objhit"), 1u) << c.what;
    EXPECT_FALSE(Gamevar::instance().get("t56")) << c.what;
    EXPECT_EQ(panel.child("egg2")->currentFrame(), 2) << c.what;
    EXPECT_TRUE(panel.child("egg2")->isPlaying()) << c.what;
    EXPECT_EQ(panel.child("egg3")->currentFrame(), 1) << c.what;
    EXPECT_EQ(nest.child("egg2")->currentFrame(), kEggFrames) << c.what;
    EXPECT_EQ(nest.child("egg3")->currentFrame(), 1) << c.what;
  }
}

// A kill or the exit button right after an egg is laid must not lose the egg: it stays
// in the bag, in memory and in the save, unless it filled the last empty place.
TEST(DropRules, TheEggIsHeldAgainInTheStepThatLaysItUnlessTheNestIsFull) {
  struct Case {
    std::vector<std::string> before;
    const char* into;  // the point over the one empty place
    bool heldAfter;
  };
  const Case cases[] = {
      {{"i43"}, "275 275", true},
      {{"i43", "t54", "t57"}, "355 275", true},
      {{"i43", "t54", "t55", "t56"}, "495 275", false},
  };
  for (const Case& c : cases) {
    ItemsRig items;
    items.continueWith(c.before);
    items.goTo("pg3");
    items.target("pz20").gotoAndStop(2);
    items.play().setZoomsvar(true);
    items.step(std::string("press inventary.i43\nmove ") + c.into + "\nrelease " + c.into + "\n");
    EXPECT_EQ(items.sounds("objhit"), 1u) << c.into;
    EXPECT_EQ(items.stored("i43"), c.heldAfter) << c.into;
    EXPECT_EQ(Gamevar::instance().get("i43"), c.heldAfter) << c.into;
    // Once the egg clip has played, the egg is in the bag once, or not at all.
    items.step("wait 2000\n");
    const auto& bag = items.play().inventory().collectArr();
    EXPECT_EQ(std::count(bag.begin(), bag.end(), "i43"), c.heldAfter ? 1 : 0) << c.into;
    EXPECT_EQ(items.icon(43)->visible(), c.heldAfter) << c.into;
  }
}

TEST(Dragging, OnlyItemsOfTheRoomsFollowThePointer) {
  struct Case {
    int item;
    bool innerwindow;
    bool follows;
  };
  std::vector<Case> cases;
  for (int n : {1, 2, 3, 4, 5, 10, 11}) cases.push_back({n, false, false});
  for (int n : {6, 7, 8, 9}) {
    cases.push_back({n, false, false});
    cases.push_back({n, true, true});
  }
  for (int n : {12, 43, 53}) cases.push_back({n, false, true});
  for (const Case& c : cases) {
    const std::string item = std::to_string(c.item);
    const std::string what = "i" + item + (c.innerwindow ? " with the paper assembly asked" : "");
    ItemsRig items;
    items.continueWith({"i" + item});
    Gamevar::instance().setInnerwindow(c.innerwindow);
    auto icon = items.icon(c.item);
    const Point home = icon->localToGlobal({0, 0});
    items.step("press inventary.i" + item + "\nmove " + kEmptyFloor + "\n");
    EXPECT_TRUE(items.play().drag().holding()) << what;
    const Point now = icon->localToGlobal({0, 0});
    EXPECT_EQ(now.x != home.x || now.y != home.y, c.follows) << what;
    items.step("release " + kEmptyFloor + "\n");
    EXPECT_FALSE(items.play().drag().holding()) << what;
    EXPECT_DOUBLE_EQ(icon->x(), kIconX) << what;
    EXPECT_DOUBLE_EQ(icon->y(), kFirstSlotY) << what;
    Gamevar::instance().setInnerwindow(false);
  }
}

// Let go off the stage, a held icon goes back into its slot in the bag's column: not left
// over the room, nor drawn over the bag's scroll buttons.
TEST(Dragging, PointerLeavingTheStageSendsTheIconHome) {
  const char* const lastPoints[] = {"300 215", "740 455", "740 10"};  // floor, scroll buttons
  for (const char* last : lastPoints) {
    SCOPED_TRACE(last);
    ItemsRig items;
    items.continueWith({"i46"});
    auto icon = items.icon(46);
    items.step("press inventary.i46\nmove " + kEmptyFloor + "\nmove " + last + "\nleave\n");
    EXPECT_FALSE(items.play().drag().holding());
    EXPECT_DOUBLE_EQ(icon->x(), kIconX);
    EXPECT_DOUBLE_EQ(icon->y(), kFirstSlotY);
    EXPECT_EQ(icon->parent(), items.inventory().column().get());
    items.step("move 100 400\n");
    EXPECT_DOUBLE_EQ(icon->x(), kIconX) << "it no longer follows";
    EXPECT_FALSE(Gamevar::instance().get("h46"));
    EXPECT_EQ(items.sounds("objhit"), 0u);
    // Pressed again in the bag, it drags as before.
    items.step("drag inventary.i46 to chillys\n");
    EXPECT_TRUE(Gamevar::instance().get("h46"));
  }
}

TEST(Dragging, ASecondPressWhileOneIsHeldIsIgnored) {
  ItemsRig items;
  items.continueWith({"i3", "i46"});  // i3 in the first slot, i46 in the second
  auto held = items.icon(3), other = items.icon(46);
  const Point otherHome{other->x(), other->y()};
  items.step("press inventary.i3\npress inventary.i46\nmove " + kEmptyFloor + "\n");
  EXPECT_EQ(items.play().drag().held(), held);
  EXPECT_DOUBLE_EQ(other->x(), otherHome.x);
  EXPECT_DOUBLE_EQ(other->y(), otherHome.y);
  items.step("release " + kEmptyFloor + "\n");
  EXPECT_FALSE(items.play().drag().holding());
  // Free again: the next press drags.
  items.step("press inventary.i46\nmove " + kEmptyFloor + "\n");
  EXPECT_EQ(items.play().drag().held(), other);
  EXPECT_NE(other->localToGlobal({0, 0}).x, 690 + kIconX);
}

TEST(Dragging, StageHandlersGoWithThePlayScreenEvenWithoutRemovel) {
  ItemsRig items;
  items.continueWith({"i46"});
  items.step("press inventary.i46\nmove " + kEmptyFloor + "\n");
  // Held weakly, so the test itself does not keep the play screen alive and expired() can tell
  // whether anything else does.
  std::weak_ptr<Clip> play = std::static_pointer_cast<Clip>(items.play().shared_from_this());
  // The root leaves the play page by another way than the escape door.
  items.rig.root().gotoAndStop(30);
  // The screen is destroyed in the middle of a drag, so the stage handlers must not own it. From
  // here on items.play() has nothing to return.
  EXPECT_TRUE(play.expired());
  // Sends the events the interrupted drag was waiting for; a handler that still pointed at the
  // destroyed screen would be called here.
  ASSERT_EQ(items.rig.run("release 300 215\nleave\n"), "");
  Stage& stage = items.rig.engine.stage();
  // Looked at after one event of each kind, so this holds whether the handlers went with the
  // screen or at their next call.
  EXPECT_FALSE(stage.hasListener(EventType::Release));
  EXPECT_FALSE(stage.hasListener(EventType::Leave));
}

}  // namespace
}  // namespace pv::testing
