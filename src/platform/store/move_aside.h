#pragma once
// Moving a save file out of the way without losing it: the file and the journal files
// SQLite keeps beside it get the suffix ".broken-YYYYMMDD-HHMMSS" (local time; another
// word than "broken" for a file kept aside for another reason), plus "-2", "-3" ... when
// a file of that name is already there.

#include <ctime>
#include <filesystem>
#include <system_error>

namespace pv {

// Returns the new name of `file`, or an empty path when it could not be renamed. `error`
// is set when anything stayed in place (the file or one of its journals), in which case
// no fresh file may be made at the old name.
std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t when,
                                std::error_code& error, const char* word = "broken");

}  // namespace pv
