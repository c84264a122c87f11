#pragma once
// How many hints the player was given in this game: kept in the save under its own key,
// counted the moment a hint shows (so it survives a kill and Continue) and shown on the
// end screen. A new game clears the store, and with it the count.

#include <iostream>

namespace pv {

class SaveStore;

// The count so far: 0 when none was kept. A kept value that is not a count is said in one
// line on `errors` and read as 0 (the next hint writes a sound count over it).
int hintsUsed(const SaveStore& store, std::ostream& errors = std::cerr);

// One more hint given: the new count, already committed.
int countHint(SaveStore& store, std::ostream& errors = std::cerr);

}  // namespace pv
