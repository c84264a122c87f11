// The content library reader on any text as one library file: it reads the classes and
// checks their references, or stops with one "file:line: what" error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "error_line.h"
#include "platform/core/json_lines.h"
#include "platform/core/library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = "fuzz.json";
  try {
    pv::Library library;
    library.loadText(text, file);
    library.check();
  } catch (const pv::ContentError& e) {
    pv::requireErrorLine(e.what(), file);
  }
  return 0;
}
