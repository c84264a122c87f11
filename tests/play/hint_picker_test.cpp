// The hint picker on a small level of three rooms: which step it names, how plainly, and
// when it starts telling again.

#include <gtest/gtest.h>

#include "play/hint_picker.h"

namespace pv {
namespace {

// id, room, room's name, close-up, object, what it offers, what to do.
const HintStep kCupboard{"use wrench",
                         "pg2",
                         "the kitchen",
                         "",
                         "the pantry cupboard",
                         "can be opened",
                         "use the wrench on the pantry cupboard"};
const HintStep kChest{"open chest",
                      "pg2",
                      "the kitchen",
                      "the kitchen chest",
                      "the padlocked chest",
                      "can be unlocked",
                      "open the padlocked chest"};
const HintStep kKnife{"take knife", "pg1",          "the parlour",   "the writing desk",
                      "the knife",  "can be taken", "take the knife"};
const HintStep kDiary{
    "look at diary",        "", "", "", "the red diary", "can be looked at closely",
    "look at the red diary"};

TEST(HintPicker, TellsTheRoomThenTheObjectThenWhatToDo) {
  const struct {
    const HintStep& step;
    const char* room;
    const char* object;
    const char* action;
  } cases[] = {
      {kCupboard, "Something in the kitchen can be opened.", "The pantry cupboard, in the kitchen.",
       "Use the wrench on the pantry cupboard."},
      {kChest, "Something in the kitchen can be unlocked.",
       "The padlocked chest, at the kitchen chest, in the kitchen.", "Open the padlocked chest."},
      {kDiary, "Something in your bag can be looked at closely.", "The red diary in your bag.",
       "Look at the red diary."},
  };
  for (const auto& c : cases) {
    HintPicker picker;
    const std::vector<HintStep> open = {c.step};
    const char* expected[] = {c.room, c.object, c.action, c.action};
    for (int press = 0; press < 4; ++press) {
      const Hint h = picker.press(open, "pg7", 5, 1000 * press);
      ASSERT_EQ(h.step, &open[0]);
      EXPECT_EQ(h.level, std::min(press + 1, 3));
      EXPECT_EQ(h.text, expected[press]) << c.step.id << " press " << press + 1;
    }
  }
}

TEST(HintPicker, NamesAStepInTheRoomThePlayerStandsInFirstThenTheLevelsOrder) {
  const std::vector<HintStep> open = {kCupboard, kChest, kKnife};
  EXPECT_EQ(HintPicker().press(open, "pg1", 0, 0).step->id, "take knife");
  EXPECT_EQ(HintPicker().press(open, "pg2", 0, 0).step->id, "use wrench");
  EXPECT_EQ(HintPicker().press(open, "pg5", 0, 0).step->id, "use wrench");
  const std::vector<HintStep> bagFirst = {kDiary, kKnife};
  EXPECT_EQ(HintPicker().press(bagFirst, "pg3", 0, 0).step->id, "look at diary");
}

TEST(HintPicker, KeepsTellingTheSameStepWhenThePlayerWalksOffWithoutProgress) {
  HintPicker picker;
  const std::vector<HintStep> open = {kCupboard, kKnife};
  EXPECT_EQ(picker.press(open, "pg2", 0, 0).step->id, "use wrench");
  const Hint second = picker.press(open, "pg1", 0, 2000);
  EXPECT_EQ(second.step->id, "use wrench");
  EXPECT_EQ(second.level, 2);
}

TEST(HintPicker, ProgressOrALongPauseStartsAgainAtTheRoom) {
  HintPicker picker;
  const std::vector<HintStep> both = {kCupboard, kKnife}, knife = {kKnife},
                              knifeAndDiary = {kKnife, kDiary};
  picker.press(both, "pg2", 0, 0);
  picker.press(both, "pg2", 0, 1000);
  // The cupboard opened: the next press tells the knife from its room.
  const Hint next = picker.press(knife, "pg2", 1, 2000);
  EXPECT_EQ(next.step->id, "take knife");
  EXPECT_EQ(next.level, 1);
  // Progress elsewhere while the knife is still to take: its room again.
  picker.press(knife, "pg2", 1, 3000);
  EXPECT_EQ(picker.press(knifeAndDiary, "pg2", 2, 4000).level, 1);
  // A pause just short of the limit goes on; at the limit it starts again.
  EXPECT_EQ(picker.press(knifeAndDiary, "pg2", 2, 4000 + HintPicker::kForgetMs - 1).level, 2);
  const int64_t later = 4000 + 2 * HintPicker::kForgetMs - 1;
  EXPECT_EQ(picker.press(knifeAndDiary, "pg2", 2, later).level, 1);
}

TEST(HintPicker, WithNothingOpenItNamesNoStep) {
  HintPicker picker;
  const Hint h = picker.press({}, "pg7", 0, 0);
  EXPECT_EQ(h.step, nullptr);
  EXPECT_EQ(h.level, 0);
  EXPECT_FALSE(h.text.empty());
  // And the next step that opens is told from its room.
  const std::vector<HintStep> open = {kKnife};
  EXPECT_EQ(picker.press(open, "pg1", 0, 500).level, 1);
}

}  // namespace
}  // namespace pv
