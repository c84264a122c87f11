#pragma once
// A continued game's flags checked once, as they come from the store: a save that says
// what play can never reach (an item in the bag that was never taken, a flag that no
// part of the game ever sets) would put that state on the screen, and from there worse
// ones (the pick-up still lying in its room, so the item comes into the bag twice).
// Each rule has one safe reading, which is written through, so the store agrees too.

#include <string>
#include <vector>

namespace pv {

class Gamevar;

// Repairs the record by the rules; returns what was repaired, one phrase a flag
// ("i5 is in the bag, so t5 is taken"), empty when the save was sound.
std::vector<std::string> repairContradictions(Gamevar& gamevar);

}  // namespace pv
