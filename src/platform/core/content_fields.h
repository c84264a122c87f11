#pragma once
// Small readers of JSON content fields that name the file and line of every fault:
// what the clip library and shape readers share. Every number is checked against the
// range of its use, every text is checked to be text.

#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/checked_number.h"
#include "platform/core/geometry.h"
#include "platform/core/json_lines.h"

namespace pv::fields {

using json = nlohmann::json;

// Limits far above any real content (an 800 x 480 stage, clips of a few hundred frames)
// and far below what would overflow the pixel arithmetic or take minutes to load.
inline constexpr NumberRange kCoordinate{-100000, 100000};
inline constexpr NumberRange kScale{-1000, 1000};
inline constexpr NumberRange kAlpha{0, 1};
inline constexpr NumberRange kSize{0, 10000};  // font sizes, line widths
inline constexpr int kMaxFrames = 10000;
inline constexpr NumberRange kFrame{1, kMaxFrames, true};
inline constexpr size_t kMaxTextLength = 2000;  // characters of one text shape

// Throws ContentError "file:line: what", the line of `at`.
[[noreturn]] void fail(const std::string& file, const json& at, const std::string& what);
// Refuses fields a reader does not know, so a typo never passes silently.
void onlyFields(const std::string& file, const json& o, std::initializer_list<const char*> known,
                const std::string& what);
double number(const std::string& file, const json& o, const char* key, double fallback,
              const NumberRange& range = kCoordinate);
int wholeNumber(const std::string& file, const json& o, const char* key, int fallback,
                const NumberRange& range);
bool flag(const std::string& file, const json& o, const char* key, bool fallback);
std::string text(const std::string& file, const json& o, const char* key,
                 const std::string& fallback);
// A list of numbers; `count` 0 takes any length.
std::vector<double> numbers(const std::string& file, const json& o, const char* key, size_t count,
                            const NumberRange& range = kCoordinate);
Rect rectOf(const std::vector<double>& v);

}  // namespace pv::fields
