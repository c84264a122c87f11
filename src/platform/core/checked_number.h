#pragma once
// Every number the game reads from text or content is checked here before it is used:
// written in plain decimals (no hexadecimal, no "inf" or "nan"), finite, within the range
// its use allows and, for counts, whole. Converting an unchecked double to an integer is
// undefined behaviour, and a huge count is a hang.

#include <optional>
#include <string>

namespace pv {

struct NumberRange {
  double lo;
  double hi;
  bool whole = false;
};

// The number `text` spells in plain decimals ("12", "-0.5", "3e2"), or nothing.
std::optional<double> decimalNumber(const std::string& text);

// Empty when `value` is allowed; otherwise what is wrong, e.g. "must be a whole number
// from 0 to 3600000".
std::string rangeProblem(double value, const NumberRange& range);

// The checked number of `text`; throws std::invalid_argument "`what` needs ..., not "text"".
double checkedNumber(const std::string& text, const NumberRange& range, const std::string& what);

}  // namespace pv
