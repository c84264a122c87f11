#pragma once
// Text from outside (settings files, the command line) is checked to be UTF-8 before
// anything passes it on: the trace's JSON, a web browser.

#include <string>

namespace pv {

// Empty when `text` is well-formed UTF-8 without control characters; otherwise what is
// wrong and at which byte, e.g. "byte 7 is not UTF-8".
std::string textProblem(const std::string& text);

}  // namespace pv
