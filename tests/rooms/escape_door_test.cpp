// The escape door: a press only opens the last puzzle's panel; played from frame 2 it
// holds the input lock, plays its sounds, and on its last frame tears the play screen
// down and shows the end screen with the score of the time played; a continued game
// whose door is open already goes straight to the end screen.

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "rooms/escape_door.h"
#include "rooms/room_rig.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(EscapeDoor, APressBeforeThePuzzleIsSolvedOnlyOpensItsPanel) {
  RoomRig rig;
  rig.show("pg3");
  rig.press("pz4.hits");
  EXPECT_EQ(rig.clip("pz40").currentFrame(), 2);
  EXPECT_TRUE(rig.zoomsvar());
  EXPECT_EQ(rig.clip("pz4").currentFrame(), 1);
  EXPECT_THAT(rig.effects(), IsEmpty());
}

// The input lock as last switched (the play screen, its target, may be gone).
bool inputLocked(RoomRig& rig) {
  const auto switches = rig.traced("lock");
  return !switches.empty() && switches.back()["on"].get<bool>();
}

// The five digits the end screen shows, 0 to 9.
std::string shownDigits(RoomRig& rig) {
  std::string out;
  for (int i = 1; i <= 5; ++i)
    out += static_cast<char>('0' + rig.clip("scoremc.L" + std::to_string(i)).currentFrame() - 1);
  return out;
}

TEST(EscapeDoor, ItsAnimationEndsThePlayAndTheEndScreenShowsTheScoreOfTheTimePlayed) {
  RoomRig rig;
  rig.show("pg3");
  Gamevar::instance().save("clickNum11_Corrected", true);  // as the last puzzle's success does
  Gamevar::instance().timeCount = 600;
  auto door = std::static_pointer_cast<Clip>(rig.clip("pz4").shared_from_this());
  door->gotoAndPlay(2);
  std::vector<int> locked;
  std::map<int, std::vector<std::string>> sounds;
  size_t heard = 0;
  while (rig.shell.root().currentLabel() != "cong") {
    ASSERT_LT(door->currentFrame(), EscapeDoor::kLast);
    if (rig.locked()) locked.push_back(door->currentFrame());
    const auto now = rig.effects();
    for (; heard < now.size(); ++heard) sounds[door->currentFrame()].push_back(now[heard]);
    rig.frames(1);
  }
  ASSERT_EQ(locked.size(), 152u);
  EXPECT_EQ(locked.front(), 2);
  EXPECT_EQ(locked.back(), 153);
  EXPECT_EQ(sounds, (std::map<int, std::vector<std::string>>{{2, {"doorsound"}},
                                                             {54, {"greatescapeAniensound"}}}));
  const auto effects = rig.effects();
  EXPECT_EQ(effects.back(), "GreatEscape");
  EXPECT_FALSE(inputLocked(rig));

  // The play timer stopped with the play screen.
  const int played = Gamevar::instance().timeCount;
  EXPECT_GE(played, 605);  // 154 frames at 30 a second
  EXPECT_LE(played, 606);
  rig.wait(3000);
  EXPECT_EQ(Gamevar::instance().timeCount, played);
  char expected[6];
  std::snprintf(expected, sizeof expected, "%05ld", std::lround(12000000.0 / played));
  EXPECT_EQ(shownDigits(rig), expected);
}

TEST(EscapeDoor, AContinuedGameWhoseDoorIsOpenGoesStraightToTheEndScreen) {
  RoomRig rig;
  Gamevar::instance().save("clickNum11_Corrected", true);
  rig.show("pg3");
  EXPECT_EQ(rig.shell.root().currentLabel(), "cong");
  EXPECT_THAT(rig.effects(), ElementsAre("GreatEscape"));
  EXPECT_FALSE(inputLocked(rig));
}

}  // namespace
}  // namespace pv::testing
