#include "platform/core/echo.h"

#include <nlohmann/json.hpp>

namespace pv {

std::string echoed(const std::string& input) {
  constexpr size_t kShown = 60;  // bytes of input; more is cut and marked
  std::string shown = input.substr(0, kShown);
  // Do not leave half a UTF-8 character at the cut.
  while (shown.size() < input.size() && !shown.empty() &&
         (static_cast<unsigned char>(input[shown.size()]) & 0xC0) == 0x80)
    shown.pop_back();
  std::string out =
      nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (shown.size() < input.size()) out += "...";
  return out;
}

}  // namespace pv
