#pragma once
// The save store used as a whole, by the title screen: whether a game can be
// continued, continuing it, and starting a new one.

#include <iostream>

namespace pv {

class Gamevar;
class SaveStore;

// Is there a game to continue (the marker present, whatever its value)?
bool hasSavedGame(const SaveStore& sharedA);

// The title screen's decision: opens the store, makes it the one `save` writes to, and
// without a saved game resets the record and clears the store. Returns whether Continue
// is offered.
bool openAtTitle(SaveStore& sharedA, Gamevar& gamevar);

// Continue: the flags are copied from the store (absent keys give false). A save that
// contradicts itself is repaired where it has one safe reading, written through, and
// said in one line on `errors`; a sound one is only read.
void sharedAfn(const SaveStore& sharedA, Gamevar& gamevar, std::ostream& errors = std::cerr);

// New game: the record reset, then the store cleared.
void newGame(Gamevar& gamevar, SaveStore& sharedA);

}  // namespace pv
