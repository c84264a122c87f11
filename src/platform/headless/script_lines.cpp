#include "platform/headless/script_lines.h"

#include <cerrno>
#include <cstring>

#include "platform/headless/script.h"

namespace pv {

bool ScriptLines::next(std::string& line) {
  line.clear();
  std::streambuf* buffer = in_.rdbuf();
  bool any = false;
  // Read straight from the buffer: the stream's own line reading would first take the
  // whole line into memory, and turn a failed read into a quiet end.
  for (;;) {
    int c = EOF;
    errno = 0;
    try {
      c = buffer ? buffer->sbumpc() : EOF;
    } catch (const std::exception&) {
      c = EOF;
      in_.setstate(std::ios::badbit);
    }
    if (c == EOF) {
      // A failed read leaves errno set (a folder: "Is a directory").
      if (errno != 0 || in_.bad()) {
        ++number_;
        throw ScriptError(std::string("cannot read the script: ") +
                          (errno ? std::strerror(errno) : "read error"));
      }
      if (!any) return false;
      break;
    }
    if (!any) ++number_;
    any = true;
    if (c == '\n') break;
    if (line.size() >= kMaxScriptLineBytes)
      throw ScriptError("the line is longer than the " + std::to_string(kMaxScriptLineBytes) +
                        " bytes allowed");
    line += static_cast<char>(c);
  }
  return true;
}

}  // namespace pv
