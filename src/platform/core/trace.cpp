#include "platform/core/trace.h"

#include <cerrno>
#include <cstring>

namespace pv {

void Trace::emit(const std::string& ev, const TraceEvent& fields) {
  if (!sink_ || failed()) return;
  TraceEvent line;
  line["t"] = clock_ ? clock_() : 0;
  line["ev"] = ev;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // Text that is not UTF-8 (a file name, a setting) is written with U+FFFD in its place:
  // the trace never stops the game.
  *sink_ << line.dump(-1, ' ', false, TraceEvent::error_handler_t::replace) << '\n';
  errno = 0;
  sink_->flush();
  if (!*sink_) failure_ = errno ? std::strerror(errno) : "write error";
}

}  // namespace pv
