#pragma once
// Gives the room objects' clip classes their behaviour, after checking the library
// against what their code needs.

#include <string>

#include "rooms/room_registry.h"

namespace pv {

class Behaviours;
class Library;

// Every room class of the current level, family by family in the level's row order.
RoomRegistry roomRegistry();

// Start-up: checks the level against the library and the library against the code
// (ContentError "file:line: what" on the first fault) and installs the behaviours. A library
// without the play screen (the engine demo) has no rooms and is not checked.
void registerRooms(Behaviours& behaviours, const Library& library, const std::string& libraryName);

}  // namespace pv
