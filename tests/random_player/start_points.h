#pragma once
// Where the random player's runs begin: a new game at the first room, and Continue from
// the save the walkthrough leaves at the start of each of its numbered parts ("# 2. the
// kitchen") and just before it first goes into each room. Random play alone rarely
// opens the first door; the saves bring it into every room with the items and locks of
// that point of the game.

#include <filesystem>
#include <vector>

#include "random_game.h"

namespace pv {

// Plays the walkthrough up to each start point into a save kept in `saves`.
std::vector<StartPoint> makeStartPoints(const std::filesystem::path& walkthrough,
                                        const std::filesystem::path& saves);

}  // namespace pv
