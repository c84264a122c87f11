#pragma once
// What must hold after every event of a game, whatever the player did: the bag, the
// flags and the store agree, the input lock comes off, `zoomsvar` follows the panels.

#include <string>

namespace pv {

class Clip;
class PlayScreen;

// The escape door's 155 frames (5.2 s), the longest animation of the play screen, with
// the pick-up's 750 ms timer and a fly-in after it.
inline constexpr long kLongestAnimationMs = 6500;

// `zoomsvar` is true exactly while a panel is open (off its frame 1). A solved panel
// clears it at once and closes after its success timer (501 ms at most, the sequence
// panels'), so for that long it may still be open.
inline constexpr long kPanelClosesWithinMs = 501 + 34;

// Checks the rules after each event of one game.
class GameRules {
 public:
  // The first broken rule, or "" when all hold. `quietMs` is the game time since the
  // last pointer event, `nowMs` the game's clock.
  std::string broken(const PlayScreen& play, long quietMs, long nowMs);

 private:
  long panelWithoutZoomSince_ = -1;  // a panel open while `zoomsvar` is false
};

}  // namespace pv
