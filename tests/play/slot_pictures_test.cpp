// How a restore lays the placed items of a group back over its filled slots, when the save
// keeps only which slots are filled and which items are placed.

#include <gtest/gtest.h>

#include <vector>

#include "play/slot_pictures.h"

namespace pv {
namespace {

TEST(SlotPictures, PlacedItemsGoToTheirOwnFilledSlotFirstThenInOrder) {
  struct Case {
    const char* what;
    std::vector<bool> filled, placed;
    std::vector<int> shown;  // for slots 22..25
  };
  const Case cases[] = {
      {"nothing laid", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {"the mango in the first slot", {1, 0, 0, 0}, {0, 0, 0, 1}, {25, 0, 0, 0}},
      {"each in its own slot", {1, 0, 1, 0}, {1, 0, 1, 0}, {22, 0, 24, 0}},
      {"one at home, one elsewhere", {1, 1, 0, 0}, {1, 0, 0, 1}, {22, 25, 0, 0}},
      {"a slot's own item keeps it, the others fill around it",
       {1, 1, 1, 0},
       {0, 1, 1, 1},
       {25, 23, 24, 0}},
      {"the others in item order over the slots in slot order",
       {0, 0, 1, 1},
       {1, 1, 0, 0},
       {0, 0, 22, 23}},
      {"a filled slot with no placed item left shows its own",
       {1, 1, 0, 0},
       {0, 0, 1, 0},
       {24, 23, 0, 0}},
      {"all four", {1, 1, 1, 1}, {1, 1, 1, 1}, {22, 23, 24, 25}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(itemsInSlots({22, 23, 24, 25}, c.filled, c.placed), c.shown) << c.what;
}

}  // namespace
}  // namespace pv
