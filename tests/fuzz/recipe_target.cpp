// The sound recipe reader on any text: a recipe read and checked, or one
// "file:line: sound: what" error.

#include <cstddef>
#include <cstdint>
#include <string>

#include "error_line.h"
#include "platform/sound/recipe_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = "fuzz.json";
  try {
    pv::readRecipe(text, file, "fuzz");
  } catch (const pv::RecipeError& e) {
    pv::requireErrorLine(e.what(), file);
  }
  return 0;
}
