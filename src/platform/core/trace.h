#pragma once
// The run's trace: one JSON object a line, each stamped with "t" (milliseconds since
// start) and "ev". Every layer reports what it does here; a headless run writes it to
// the --trace file, so the same script always yields the same bytes.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

namespace pv {

using TraceEvent = nlohmann::ordered_json;

class Trace {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since start

  // No sink: events are dropped (the window without --trace).
  Trace() = default;
  Trace(std::ostream* sink, Clock clock) : sink_(sink), clock_(std::move(clock)) {}

  bool enabled() const { return sink_ != nullptr; }

  // Writes {"t":..,"ev":name, ...fields} and flushes, so a driving program sees it at once.
  void emit(const std::string& ev, const TraceEvent& fields = TraceEvent::object());

  // A write to the sink failed (a full disk, a closed pipe): nothing more is written, and
  // the run ends saying so, since a trace with a hole in it would mislead.
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  std::ostream* sink_ = nullptr;
  Clock clock_;
  std::string failure_;  // why the first failed write failed
};

}  // namespace pv
