// The settings reader on any text: a settings file read in full, then its service ids
// checked, or one "file:line: what" error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "error_line.h"
#include "platform/core/json_lines.h"
#include "platform/core/utf8.h"
#include "shell/game_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = "settings.json";
  try {
    const pv::Settings settings = pv::parseGameSettings(text, file);
    // Every value read is text the game may pass on (to a browser, to the trace).
    for (const pv::SettingDef& def : pv::kSettingDefs)
      pv::require(pv::textProblem(settings.get(def.name)).empty(),
                  std::string("setting read with control characters or broken UTF-8: ") + def.name);
    for (const pv::SettingProblem& problem : pv::checkServiceIds(settings))
      pv::requireErrorLine(problem.message, file);
  } catch (const pv::ContentError& e) {
    pv::requireErrorLine(e.what(), file);
  }
  return 0;
}
