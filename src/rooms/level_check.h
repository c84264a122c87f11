#pragma once
// Start-up check of the level (content/level.json) against the clip library: every row's
// class is in the library, every room and close-up is a frame of the play screen, and every
// use target and slot group stands, under its own name, on the frame of its room. A fault
// throws ContentError "file:line: what" at the level's row.

namespace pv {

class Level;
class Library;

void checkLevelAgainst(const Level& level, const Library& library);

}  // namespace pv
