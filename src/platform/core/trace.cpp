#include "platform/core/trace.h"

namespace pv {

void Trace::emit(const std::string& ev, const TraceEvent& fields) {
  if (!sink_) return;
  TraceEvent line;
  line["t"] = clock_ ? clock_() : 0;
  line["ev"] = ev;
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  *sink_ << line.dump() << '\n';
  sink_->flush();
}

}  // namespace pv
