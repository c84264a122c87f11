/*
 * Reads typed fields out of a JSON object. An absent field gives the caller's fallback, which is
 * not itself checked; a present one of the wrong type or outside its range ends in fail, which
 * throws with the line of the enclosing object. The numeric readers all pass their values through
 * checked.
 */
#include "platform/core/content_fields.h"

#include <algorithm>

#include "platform/core/echo.h"

namespace pv::fields {
namespace {

std::string quotedKey(const char* key) {
  return std::string("\"") + key + "\"";
}

// Callers test is_number first, because get throws the JSON library's own type error, without file
// and line, on other values.
double checked(const std::string& file, const json& o, const char* key, const json& v,
               const NumberRange& range) {
  // JSON numbers too big for a double arrive as infinity; rangeProblem refuses those.
  const std::string problem = rangeProblem(v.get<double>(), range);
  if (!problem.empty()) fail(file, o, quotedKey(key) + " " + problem + ", not " + v.dump());
  return v.get<double>();
}

}  // namespace

[[noreturn]] void fail(const std::string& file, const json& at, const std::string& what) {
  throw ContentError(file + ":" + std::to_string(lineOf(at)) + ": " + what);
}

void onlyFields(const std::string& file, const json& o, std::initializer_list<const char*> known,
                const std::string& what) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    // The line key is let through here, so callers need not list it among their known fields.
    if (it.key() == kLineKey) continue;
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      fail(file, o, what + " has an unknown field " + echoed(it.key()));
  }
}

double number(const std::string& file, const json& o, const char* key, double fallback,
              const NumberRange& range) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) fail(file, o, quotedKey(key) + " must be a number");
  return checked(file, o, key, *it, range);
}

int wholeNumber(const std::string& file, const json& o, const char* key, int fallback,
                const NumberRange& range) {
  // The range is rebuilt with whole set, so 2.5 is refused even if the caller's range allows
  // fractions, and the cast drops nothing. The bounds must fit an int, or the cast is undefined.
  return static_cast<int>(number(file, o, key, fallback, NumberRange{range.lo, range.hi, true}));
}

bool flag(const std::string& file, const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) fail(file, o, quotedKey(key) + " must be true or false");
  return it->get<bool>();
}

std::string text(const std::string& file, const json& o, const char* key,
                 const std::string& fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_string()) fail(file, o, quotedKey(key) + " must be text in quotes");
  return it->get<std::string>();
}

std::vector<double> numbers(const std::string& file, const json& o, const char* key, size_t count,
                            const NumberRange& range) {
  // The key must be present: there is no fallback, and at throws the library's own exception when
  // it is missing.
  const json& v = o.at(key);
  // With count 0 an empty list passes too; with count 4, a list of three is refused.
  if (!v.is_array() || (count && v.size() != count))
    fail(file, o,
         quotedKey(key) + " must be a list of " + (count ? std::to_string(count) + " " : "") +
             "numbers");
  std::vector<double> out;
  for (const json& n : v) {
    if (!n.is_number()) fail(file, o, quotedKey(key) + " must hold only numbers");
    out.push_back(checked(file, o, key, n, range));
  }
  return out;
}

// Needs at least four values and does not check for them; numbers called with a count of 4
// guarantees that.
Rect rectOf(const std::vector<double>& v) {
  return Rect{v[0], v[1], v[2], v[3]};
}

}  // namespace pv::fields
