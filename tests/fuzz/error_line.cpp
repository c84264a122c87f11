/*
 * Checks an error message from front to back and aborts at the first rule it breaks, so later
 * steps can rely on the earlier ones.
 */
#include "error_line.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/utf8.h"

namespace pv {

void require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz: %s\n", what.c_str());
  std::abort();
}

void requireErrorLine(const std::string& message, const std::string& file) {
  const std::string prefix = file + ":";
  require(message.compare(0, prefix.size(), prefix) == 0, "error without its file: " + message);
  size_t at = prefix.size();
  // For "fuzz.json:12: x" the digits start at 10 and end at 12, where ": " must follow; size 15
  // leaves one character of text. Without digits, at stays equal to this start and the check
  // fails.
  const size_t digits = at;
  while (at < message.size() && message[at] >= '0' && message[at] <= '9') ++at;
  require(at > digits && message.compare(at, 2, ": ") == 0 && message.size() > at + 2,
          "error without its line and what is wrong: " + message);
  require(textProblem(message).empty(),
          "error with raw input (" + textProblem(message) + "): " + message);
  // U+0080 to U+009F, which textProblem lets through as well-formed UTF-8.
  for (size_t i = 0; i + 1 < message.size(); ++i)
    require(!(static_cast<unsigned char>(message[i]) == 0xC2 &&
              static_cast<unsigned char>(message[i + 1]) < 0xA0),
            "error with a raw C1 control character: " + message);
}

}  // namespace pv
