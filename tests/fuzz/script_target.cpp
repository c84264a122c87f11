// The headless script reader on any bytes: lines taken as a script file is read, each
// parsed into a command, or one error that the runner puts after "file:line: ".

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "error_line.h"
#include "platform/headless/script.h"
#include "platform/headless/script_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  pv::ScriptLines lines(in);
  std::string line;
  try {
    while (lines.next(line)) {
      pv::require(line.size() <= pv::kMaxScriptLineBytes, "a line over the limit was taken");
      pv::parseScriptLine(line);
    }
  } catch (const pv::ScriptError& e) {
    pv::requireErrorLine("script:" + std::to_string(lines.number()) + ": " + e.what(), "script");
  }
  return 0;
}
