#pragma once
// A fingerprint of the content a run plays: which art, rooms and sounds a trace or a bug
// report came from, whatever the version number says.

#include <string>

namespace pv {

// The first 16 hex digits of a SHA-256 over every file below `folder` (its path from
// there and its bytes), in name order. Throws std::runtime_error naming a file that
// cannot be read.
std::string contentHash(const std::string& folder);

}  // namespace pv
