/*
 * Turns text into a number in two stages: decimalNumber walks the characters against a fixed
 * grammar and converts only what passes, and rangeProblem tests a value against its limits.
 * checkedNumber joins the two and throws the same message whichever stage refuses the text.
 */
#include "platform/core/checked_number.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "platform/core/echo.h"

namespace pv {
namespace {

// Twelve significant digits print a bound such as 3600000 in full; the stream's default of six
// would give 3.6e+06.
std::string plain(double v) {
  std::ostringstream out;
  out.precision(12);
  out << v;
  return out.str();
}

std::string rangeText(const NumberRange& range) {
  return std::string(range.whole ? "a whole number" : "a number") + " from " + plain(range.lo) +
         " to " + plain(range.hi);
}

}  // namespace

std::optional<double> decimalNumber(const std::string& text) {
  // [+-] digits [. digits] [e [+-] digits], with at least one digit before the exponent.
  size_t i = 0, digits = 0;
  // The end of the text counts as no digit, and the cast keeps isdigit defined for negative chars.
  auto isDigit = [&](size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const size_t start = text[0] == '+' ? 1 : 0;  // from_chars takes no '+'
  while (isDigit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  // Digits on both sides of the point are counted together, so "5." and ".5" pass while "", "-"
  // and "." do not.
  if (digits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return std::nullopt;
    while (isDigit(i)) ++i;
  }
  if (i != text.size()) return std::nullopt;
  double value = 0;
  const char* first = text.data() + start;
#ifdef __EMSCRIPTEN__
  // The browser build's C++ library has no from_chars for doubles; the text is a plain
  // decimal (checked above), which strtod in the C locale reads the same way.
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
  // refuse a good number.
  errno = 0;
  value = std::strtod(first, &end);
  if (end != text.data() + text.size() || errno == ERANGE || !std::isfinite(value))
    return std::nullopt;
#else
  const auto result = std::from_chars(first, text.data() + text.size(), value);
  // Text such as "1e999" fits the grammar but not a double, and gives nothing here.
  if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
#endif
  return value;
}

std::string rangeProblem(double value, const NumberRange& range) {
  // The finite test comes first and refuses NaN and infinity; a whole range also refuses 2.5,
  // since its floor is 2.
  const bool inside = std::isfinite(value) && value >= range.lo && value <= range.hi &&
                      (!range.whole || value == std::floor(value));
  return inside ? "" : "must be " + rangeText(range);
}

double checkedNumber(const std::string& text, const NumberRange& range, const std::string& what) {
  const std::optional<double> value = decimalNumber(text);
  if (!value || !rangeProblem(*value, range).empty())
    throw std::invalid_argument(what + " needs " + rangeText(range) + ", not " + echoed(text));
  return *value;
}

}  // namespace pv
