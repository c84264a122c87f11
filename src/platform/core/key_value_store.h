#pragma once
// The persistent local key-value store, opened by name. Game code sees only this
// interface; the backends (SQLite on disk, a plain map for tests) live in platform/store.
//
// Values are booleans (the flags) and text (the marker). Every operation is meant to
// succeed from the caller's point of view: a backend that cannot reach its storage
// reports that itself, once, and keeps serving the run from memory.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pv {

using StoreValue = std::variant<bool, std::string>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // Opens the store of this name with every key written in earlier runs, or an empty
  // store on first use. Called once, before any other operation.
  virtual void open(const std::string& name) = 0;
  // The value last written to the key, or nothing when it is absent.
  virtual std::optional<StoreValue> read(const std::string& key) const = 0;
  // Readable at once; kept across runs once the call returns.
  virtual void write(const std::string& key, const StoreValue& value) = 0;
  // Several keys as one change: after a crash either all of them are kept or none.
  // This default writes them one by one, which is all a store in memory needs.
  virtual void writeAll(const std::vector<std::pair<std::string, StoreValue>>& changes) {
    for (const auto& change : changes) write(change.first, change.second);
  }
  // Every key is gone at once; the store keeps taking writes afterwards.
  virtual void clear() = 0;
  // Everything written so far is on permanent storage.
  virtual void flush() = 0;
  // Every key present, in ascending order.
  virtual std::vector<std::string> keys() const = 0;
  // Every write so far has reached storage: false while a failed write waits to be tried
  // again, or when the store lives in memory only.
  virtual bool durable() const { return true; }
};

}  // namespace pv
