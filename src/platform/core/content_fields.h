#pragma once
// Small readers of JSON content fields that name the file and line of every fault:
// what the clip library and shape readers share.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/geometry.h"
#include "platform/core/json_lines.h"

namespace pv::fields {

using json = nlohmann::json;

// Throws ContentError "file:line: what", the line of `at`.
[[noreturn]] void fail(const std::string& file, const json& at, const std::string& what);
// Refuses fields a reader does not know, so a typo never passes silently.
void onlyFields(const std::string& file, const json& o, std::initializer_list<const char*> known,
                const std::string& what);
double number(const std::string& file, const json& o, const char* key, double fallback);
bool flag(const std::string& file, const json& o, const char* key, bool fallback);
// A list of numbers; `count` 0 takes any length.
std::vector<double> numbers(const std::string& file, const json& o, const char* key, size_t count);
Rect rectOf(const std::vector<double>& v);

}  // namespace pv::fields
