/*
 * Passes keyed values between the game and a backend, and reports changes to an optional trace.
 * Nothing reaches the backend until open has run; without a backend open_ stays false, so the
 * open_ test in the operations also covers the null pointer. A write goes to the backend first and
 * then to the trace, and only then is durable() asked, so a write that did not last shows as a
 * second event after the normal one.
 */
#include "state/save_store.h"

#include "platform/core/trace.h"
#include "state/flag_table.h"

namespace pv {

SaveStore::SaveStore(std::unique_ptr<KeyValueStore> backend, Trace* trace)
    : backend_(std::move(backend)), trace_(trace) {}

void SaveStore::open(const std::string& name) {
  if (!backend_) return;
  backend_->open(name);
  open_ = true;
}

bool SaveStore::has(const std::string& key) const {
  return open_ && backend_->read(key).has_value();
}

bool SaveStore::readBool(const std::string& key) const {
  if (!open_) return false;
  auto value = backend_->read(key);
  // The marker holds the text "saved", so it reads as false here although has finds it.
  const bool* b = value ? std::get_if<bool>(&*value) : nullptr;
  return b && *b;
}

bool SaveStore::write(const std::string& key, bool value) {
  if (!open_ || !FlagTable::get().find(key)) return false;
  backend_->write(key, value);
  if (trace_) trace_->emit("store", {{"op", "write"}, {"key", key}, {"value", value}});
  traceFailure("write_failed", key);
  return true;
}

bool SaveStore::writeAll(const std::vector<std::pair<std::string, bool>>& changes) {
  if (!open_) return false;
  // All names are checked before anything is written, so one unknown name leaves the store as it
  // was.
  for (const auto& change : changes)
    if (!FlagTable::get().find(change.first)) return false;
  std::vector<std::pair<std::string, StoreValue>> values(changes.begin(), changes.end());
  backend_->writeAll(values);
  for (const auto& [key, value] : changes) {
    if (trace_) trace_->emit("store", {{"op", "write"}, {"key", key}, {"value", value}});
    // The batch was one backend write, so when it is not durable each of its keys gets a failure
    // event.
    traceFailure("write_failed", key);
  }
  return true;
}

std::optional<std::string> SaveStore::readText(const std::string& key) const {
  if (!open_) return std::nullopt;
  auto value = backend_->read(key);
  const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
  if (!text) return std::nullopt;
  return *text;
}

bool SaveStore::writeText(const std::string& key, const std::string& value) {
  if (!open_ || key != kHintsKey) return false;
  backend_->write(key, value);
  if (trace_) trace_->emit("store", {{"op", "write"}, {"key", key}, {"value", value}});
  traceFailure("write_failed", key);
  return true;
}

void SaveStore::markSaved() {
  if (!open_) return;
  backend_->write(kMarkerKey, std::string(kMarkerValue));
  if (trace_)
    trace_->emit("store", {{"op", "write"}, {"key", kMarkerKey}, {"value", kMarkerValue}});
  traceFailure("write_failed", kMarkerKey);
  flush();
}

void SaveStore::clear() {
  if (!open_) return;
  backend_->clear();
  if (trace_) trace_->emit("store", {{"op", "clear"}});
  traceFailure("clear_failed", "");
}

void SaveStore::flush() {
  if (!open_) return;
  backend_->flush();
  if (trace_) trace_->emit("store", {{"op", backend_->durable() ? "flush" : "flush_failed"}});
}

void SaveStore::traceFailure(const char* op, const std::string& key) const {
  // Uses backend_ without a null test, so callers must have passed their open_ test first.
  if (!trace_ || backend_->durable()) return;
  TraceEvent event = {{"op", op}};
  if (!key.empty()) event["key"] = key;
  trace_->emit("store", event);
}

std::vector<std::string> SaveStore::keys() const {
  return open_ ? backend_->keys() : std::vector<std::string>{};
}

}  // namespace pv
