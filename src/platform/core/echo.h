#pragma once
// Input quoted back in an error line: in double quotes, control characters and broken
// UTF-8 escaped, cut after a few dozen characters, so one bad line stays one short line.

#include <string>

namespace pv {

std::string echoed(const std::string& input);

}  // namespace pv
