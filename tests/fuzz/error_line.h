#pragma once
// What every fuzz target asks of an error the reader gives for bad input: one line that
// says where ("FILE:LINE: ") and what, with nothing of the input echoed raw (no control
// characters, no broken UTF-8). Anything else stops the run, so the fuzzer keeps it.

#include <string>

namespace pv {

// Aborts with the message when `message` is not such a line for `file`.
void requireErrorLine(const std::string& message, const std::string& file);

// Aborts with `what` when `holds` is false.
void require(bool holds, const std::string& what);

}  // namespace pv
