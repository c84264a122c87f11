#pragma once
// Gives the room objects' clip classes their behaviour, after checking the library
// against what their code needs.

#include <string>

#include "rooms/room_registry.h"

namespace pv {

class Behaviours;
class Library;

// Every family with its rows, in the order of their tables, and the classes still
// waiting for their behaviour.
RoomRegistry roomRegistry();

// Start-up: checks the library (ContentError "file:line: what" on the first fault) and
// installs the behaviours. A library without the play screen (the engine demo) has no
// rooms and is not checked.
void registerRooms(Behaviours& behaviours, const Library& library, const std::string& libraryName);

}  // namespace pv
