#pragma once
// The level's own table told as hints: the steps that can be done now (their needs hold
// and their room can be walked to), each with the words the hint uses, all from the
// table's rows (the object's name, its room and close-up) and the step itself.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "play/hint_picker.h"

namespace pv {

class Gamevar;
class Level;
class Library;
class PlayScreen;

// The rooms and close-ups the player can walk to now: from the first room by the play
// screen's arrows and close-up hotspots (an object named after a frame leads to it) and
// by the doors the player has opened (a use target's passage, once its item is used).
std::set<std::string> roomsOpenNow(const Level& level, const Library& library,
                                   const Gamevar& flags);

// The level's steps open now in rooms the player can reach, in the table's order.
std::vector<HintStep> hintStepsOpenNow(const Level& level, const Library& library,
                                       const Gamevar& flags);

// The room the player stands in: the frame's label, or a close-up's own room.
std::string roomOfFrame(const Level& level, const PlayScreen& play);

// A number that changes whenever any flag does.
uint64_t progressOf(const Gamevar& flags);

}  // namespace pv
