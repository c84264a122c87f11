#pragma once
// Input quoted back in an error line: in double quotes, control characters and broken
// UTF-8 escaped, cut after a few dozen characters, so one bad line stays one short line.

#include <string>

#include <nlohmann/json.hpp>

namespace pv {

std::string echoed(const std::string& input);

// A content value quoted back the same way: a string as `echoed` quotes it, anything else
// as JSON with the same escapes, cut as long.
std::string echoedValue(const nlohmann::json& value);

}  // namespace pv
