#include "platform/core/echo.h"

#include <cstdio>

#include <nlohmann/json.hpp>

namespace pv {
namespace {

std::string unicodeEscape(unsigned code) {
  char out[7];
  std::snprintf(out, sizeof out, "\\u%04x", code);
  return out;
}

// JSON escapes only the controls below U+0020; DEL and the C1 controls (U+0080 to
// U+009F, which a terminal also obeys) are escaped the same way here.
std::string escapeOtherControls(const std::string& quoted) {
  std::string out;
  out.reserve(quoted.size());
  for (size_t i = 0; i < quoted.size(); ++i) {
    const auto c = static_cast<unsigned char>(quoted[i]);
    const auto next = i + 1 < quoted.size() ? static_cast<unsigned char>(quoted[i + 1]) : 0;
    if (c == 0x7f) {
      out += unicodeEscape(c);
    } else if (c == 0xc2 && next >= 0x80 && next <= 0x9f) {
      out += unicodeEscape(next);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

std::string echoed(const std::string& input) {
  constexpr size_t kShown = 60;  // bytes of input; more is cut and marked
  std::string shown = input.substr(0, kShown);
  // Do not leave half a UTF-8 character at the cut.
  while (shown.size() < input.size() && !shown.empty() &&
         (static_cast<unsigned char>(input[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  std::string out = escapeOtherControls(
      nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  if (shown.size() < input.size()) out += "...";
  return out;
}

std::string echoedValue(const nlohmann::json& value) {
  if (value.is_string()) return echoed(value.get<std::string>());
  constexpr size_t kShown = 60;
  const std::string text =
      value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);  // ASCII only
  return escapeOtherControls(text.substr(0, kShown)) + (text.size() > kShown ? "..." : "");
}

}  // namespace pv
