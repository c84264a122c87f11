#pragma once
// The folder the running program's executable lies in, as SDL finds it.

#include <string>

namespace pv {

// With a trailing '/'; empty when the system does not say.
std::string programFolder();

}  // namespace pv
