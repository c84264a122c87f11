#pragma once
// A run's trace read back: one JSON object a line. Tests pick events by kind and by
// some of their fields, and compare where they stand in the run.

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pv::testing {

using Json = nlohmann::json;

class TraceLog {
 public:
  static TraceLog parse(const std::string& text) {
    TraceLog log;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) log.events_.push_back(Json::parse(line));
    return log;
  }

  const std::vector<Json>& all() const { return events_; }
  size_t size() const { return events_.size(); }
  const Json& operator[](size_t i) const { return events_[i]; }

  // Does the event have kind `ev` and every field of `fields` with the same value?
  static bool matches(const Json& e, const std::string& ev, const Json& fields) {
    if (e.value("ev", "") != ev) return false;
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (!e.contains(it.key()) || e[it.key()] != it.value()) return false;
    return true;
  }

  // Index of the first matching event at or after `from`; -1 when there is none.
  long find(const std::string& ev, const Json& fields = Json::object(), long from = 0) const {
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < events_.size(); ++i)
      if (matches(events_[i], ev, fields)) return static_cast<long>(i);
    return -1;
  }

  // The matching events in [from, to), in order; `to` -1 is the end of the run.
  std::vector<Json> of(const std::string& ev, const Json& fields = Json::object(), long from = 0,
                       long to = -1) const {
    std::vector<Json> out;
    const size_t end = to < 0 ? events_.size() : static_cast<size_t>(to);
    for (size_t i = from < 0 ? 0 : static_cast<size_t>(from); i < end && i < events_.size(); ++i)
      if (matches(events_[i], ev, fields)) out.push_back(events_[i]);
    return out;
  }

  // The times ("t") of the matching events.
  std::vector<long> timesOf(const std::string& ev, const Json& fields = Json::object()) const {
    std::vector<long> out;
    for (const Json& e : of(ev, fields)) out.push_back(e["t"].get<long>());
    return out;
  }

  // Index of the tap that the input layer delivered to the object named `target`, the
  // n-th such tap (from 0) of the run; -1 when there is none.
  long tapOn(const std::string& target, int nth = 0) const {
    long at = -1;
    for (int i = 0; i <= nth; ++i) {
      at = find("input", {{"op", "tap"}, {"target", target}}, at + 1);
      if (at < 0) return -1;
    }
    return at;
  }

 private:
  std::vector<Json> events_;
};

}  // namespace pv::testing
