/*
 * Keeps the hint count as decimal text in the save store and reads it back strictly.
 */
#include "state/hints_used.h"

#include <charconv>
#include <string>

#include "platform/core/echo.h"
#include "state/save_store.h"

namespace pv {

int hintsUsed(const SaveStore& store, std::ostream& errors) {
  if (!store.has(kHintsKey)) return 0;
  const auto text = store.readText(kHintsKey);
  int count = -1;
  if (text && !text->empty()) {
    const char* end = text->data() + text->size();
    const auto [at, ec] = std::from_chars(text->data(), end, count);
    // The whole text must be the number: "3x" stops before the end and is refused here, while "-2"
    // parses but fails the test for zero or more below.
    if (ec != std::errc() || at != end) count = -1;
  }
  if (count >= 0) return count;
  errors << "plumvale: the saved game's " << kHintsKey << " is "
         << (text ? echoed(*text) : std::string("not text"))
         << ", not a count of hints; counting from 0" << std::endl;
  return 0;
}

int countHint(SaveStore& store, std::ostream& errors) {
  const int count = hintsUsed(store, errors) + 1;
  store.writeText(kHintsKey, std::to_string(count));
  return count;
}

}  // namespace pv
