// Slot groups: the restore shows exactly the filled slots and rests on the last frame
// once every slot of the group itself is filled; the completion comes to rest there and
// marks no clue (the drop that completes a group gives it, in the drop rules).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAreArray;

struct Group {
  const char* name;
  std::vector<int> slots;
};

const Group kGroups[] = {
    {"fruits", {13, 14}},         {"butterfly", {15, 16, 17, 18}}, {"massks", {19, 20, 21}},
    {"banana", {22, 23, 24, 25}}, {"owlss", {26, 27, 28}},         {"rabbits", {29, 30, 31, 32}},
    {"buggs", {33, 34, 35}},      {"dimonds", {36, 37}},           {"bees", {38, 39}},
};

// The slots that the group shows, in its order.
std::vector<int> shownSlots(RoomRig& rig, const Group& g) {
  std::vector<int> out;
  for (int k : g.slots)
    if (rig.clip(std::string(g.name) + ".obj" + std::to_string(k)).visible()) out.push_back(k);
  return out;
}

TEST(SlotGroup, RestoreShowsTheFilledSlotsAndRestsOnTheLastFrameOnlyWhenAllAreFilled) {
  for (const Group& g : kGroups) {
    // none filled, every other slot filled, all filled
    for (const int step : {0, 2, 1}) {
      SCOPED_TRACE(std::string(g.name) + " filling every " + std::to_string(step));
      RoomRig rig;
      std::vector<int> filled;
      for (size_t i = 0; step && i < g.slots.size(); i += step) {
        Gamevar::instance().save("h", g.slots[i], true);
        filled.push_back(g.slots[i]);
      }
      rig.show(targetRooms().at(g.name));
      const bool complete = filled.size() == g.slots.size();
      EXPECT_EQ(rig.clip(g.name).currentFrame(), complete ? 30 : 1);
      EXPECT_FALSE(rig.clip(g.name).isPlaying());
      EXPECT_THAT(shownSlots(rig, g), ElementsAreArray(filled));
      EXPECT_EQ(dynamic_cast<SlotGroup&>(rig.clip(g.name)).cc, static_cast<int>(filled.size()));
    }
  }
}

// Any item of a group fits any empty slot, and the slot then pictures that item (its slot
// class has a frame per item of the group, in the group's order), at once and when the
// room is entered again.
TEST(SlotGroup, ASlotPicturesTheItemLaidInItAtOnceAndOnTheNextVisit) {
  struct Case {
    const char* what;
    const char* room;
    int item;
    std::string drop;
    const char* slot;
    int frame;  // of the slot child: the item's place in the group's order
  };
  const Case cases[] = {
      {"the mango on the banana's place", "pg4", 25, "drag inventary.i25 to banana.obj22\n",
       "banana.obj22", 4},
      {"the pear on the apple's place", "pg1", 14, "drag inventary.i14 to fruits.obj13\n",
       "fruits.obj13", 2},
      {"the ant on the leaf's middle", "pg1", 35, "drag inventary.i35 to buggs.obj34\n",
       "buggs.obj33", 3},
      {"the honey pot on the bee's place", "pg6", 39, "drag inventary.i39 to bees.obj38\n",
       "bees.obj38", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RoomRig rig;
    rig.show(c.room);
    Gamevar::instance().save("t", c.item, true);
    rig.play().giveItem(c.item);
    rig.wait(2000);
    ASSERT_EQ(rig.shell.run(c.drop), "");
    ASSERT_TRUE(Gamevar::instance().get(std::string("h") + (std::strchr(c.slot, 'j') + 1)));
    EXPECT_TRUE(rig.clip(c.slot).visible());
    EXPECT_EQ(rig.clip(c.slot).currentFrame(), c.frame);
    rig.show(std::string(c.room) == "pg1" ? "pg2" : "pg1");
    rig.show(c.room);
    EXPECT_TRUE(rig.clip(c.slot).visible()) << "after coming back";
    EXPECT_EQ(rig.clip(c.slot).currentFrame(), c.frame) << "after coming back";
  }
}

// Entered again, the placed items are laid back over the filled slots: each in its own
// slot where that one is filled, the others in item order (the save keeps no more).
TEST(SlotGroup, TheRestoreLaysThePlacedItemsOverTheFilledSlots) {
  RoomRig rig;
  // The mango and the banana laid on the banana's and the pineapple's places.
  for (const char* flag : {"t22", "t25", "h22", "h23"}) Gamevar::instance().save(flag, true);
  rig.show("pg4");
  EXPECT_EQ(rig.clip("banana.obj22").currentFrame(), 1);
  EXPECT_EQ(rig.clip("banana.obj23").currentFrame(), 4);
  EXPECT_FALSE(rig.clip("banana.obj24").visible());
  EXPECT_FALSE(rig.clip("banana.obj25").visible());
}

TEST(SlotGroup, TwoOfFourFilledRestsOnFrame1ShowingExactlyThose) {
  RoomRig rig;
  Gamevar::instance().save("h16", true);
  Gamevar::instance().save("h18", true);
  rig.show("pg6");
  EXPECT_EQ(rig.clip("butterfly").currentFrame(), 1);
  EXPECT_THAT(shownSlots(rig, kGroups[1]), ElementsAreArray({16, 18}));
}

TEST(SlotGroup, BeesWithItsOwnTwoSlotsFilledShowsItsLastFrameWhateverTheDiamondsSay) {
  RoomRig rig;
  Gamevar::instance().save("h38", true);
  Gamevar::instance().save("h39", true);
  Gamevar::instance().save("h37", true);  // h36 stays false
  rig.show("pg6");
  EXPECT_EQ(rig.clip("bees").currentFrame(), 30);
}

TEST(SlotGroup, ASavedCompletedGroupShowsItsLastFrameAndMarksNoClue) {
  RoomRig rig;
  for (int k : {19, 20, 21}) Gamevar::instance().save("h", k, true);
  for (int k : {13, 14, 22, 23, 24, 25}) Gamevar::instance().save("h", k, true);
  rig.show("pg5");
  EXPECT_EQ(rig.clip("massks").currentFrame(), 30);
  // The clue setters restored complete jump past frame 2 as well.
  rig.show("pg1");
  EXPECT_EQ(rig.clip("fruits").currentFrame(), 30);
  rig.show("pg4");
  EXPECT_EQ(rig.clip("banana").currentFrame(), 30);
  EXPECT_FALSE(Gamevar::instance().get("Clue5_Saw"));
  EXPECT_FALSE(Gamevar::instance().get("Clue6_Saw"));
  EXPECT_FALSE(rig.saved("Clue5_Saw"));
  EXPECT_FALSE(rig.saved("Clue6_Saw"));
}

TEST(SlotGroup, TheCompletionComesToRestOnTheLastFrameWithEverySlotShown) {
  for (const Group& g : kGroups) {
    SCOPED_TRACE(g.name);
    RoomRig rig;
    rig.show(targetRooms().at(g.name));
    for (int k : g.slots) {
      Gamevar::instance().save("h", k, true);
      rig.clip(std::string(g.name) + ".obj" + std::to_string(k))
          .setVisible(true);  // as a drop does
    }
    rig.clip(g.name).gotoAndPlay(2);
    rig.shell.engine.runFrames(40);
    EXPECT_EQ(rig.clip(g.name).currentFrame(), 30);
    EXPECT_FALSE(rig.clip(g.name).isPlaying());
    EXPECT_FALSE(rig.locked());
    EXPECT_THAT(shownSlots(rig, g), ElementsAreArray(g.slots));
  }
}

TEST(SlotGroup, AGroupWithoutCompletionStaysOnFrame1WithEverySlotShown) {
  // The inspect window's paper assembly, placed as `papers`: a slot group that never
  // completes. Here it stands in a room of the rig.
  const Group papers{"papers", {6, 7, 8, 9}};
  Classes classes = rigClasses();
  classes["game_41"]["layers"].push_back(layer({key(9, place("PaperAssembly", "papers", 0, 0))}));
  for (const bool all : {false, true}) {
    SCOPED_TRACE(all ? "all four fitted" : "places 6 and 9 fitted");
    RoomRig rig(classes);
    for (int k : papers.slots)
      if (all || k == 6 || k == 9) Gamevar::instance().save("h", k, true);
    rig.show("pg2");
    EXPECT_EQ(rig.clip("papers").currentFrame(), 1);
    EXPECT_FALSE(rig.clip("papers").isPlaying());
    EXPECT_THAT(shownSlots(rig, papers),
                ElementsAreArray(all ? papers.slots : std::vector<int>{6, 9}));
  }
}

}  // namespace
}  // namespace pv::testing
