#include "platform/core/content_fields.h"

#include <algorithm>

namespace pv::fields {

[[noreturn]] void fail(const std::string& file, const json& at, const std::string& what) {
  throw ContentError(file + ":" + std::to_string(lineOf(at)) + ": " + what);
}

void onlyFields(const std::string& file, const json& o, std::initializer_list<const char*> known,
                const std::string& what) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it.key() == kLineKey) continue;
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      fail(file, o, what + " has an unknown field \"" + it.key() + "\"");
  }
}

double number(const std::string& file, const json& o, const char* key, double fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) fail(file, o, std::string("\"") + key + "\" must be a number");
  return it->get<double>();
}

bool flag(const std::string& file, const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) fail(file, o, std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

std::vector<double> numbers(const std::string& file, const json& o, const char* key, size_t count) {
  const json& v = o.at(key);
  if (!v.is_array() || (count && v.size() != count))
    fail(file, o,
         std::string("\"") + key + "\" must be a list of " +
             (count ? std::to_string(count) + " " : "") + "numbers");
  std::vector<double> out;
  for (const json& n : v) {
    if (!n.is_number()) fail(file, o, std::string("\"") + key + "\" must hold only numbers");
    out.push_back(n.get<double>());
  }
  return out;
}

Rect rectOf(const std::vector<double>& v) {
  return Rect{v[0], v[1], v[2], v[3]};
}

}  // namespace pv::fields
