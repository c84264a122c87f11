#pragma once
// A store that lives only as long as the object: for tests and tools that must not touch
// the player's saves. Opening it by another name starts it empty. It keeps the list of
// its commits (a write, or several written as one), so a test can replay them one by one
// as a game killed after each would have left the store.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/key_value_store.h"

namespace pv {

class MemoryKeyValueStore : public KeyValueStore {
 public:
  void open(const std::string& name) override;
  std::optional<StoreValue> read(const std::string& key) const override;
  void write(const std::string& key, const StoreValue& value) override;
  void writeAll(const std::vector<std::pair<std::string, StoreValue>>& changes) override;
  void clear() override { values_.clear(); }
  void flush() override { ++flushes_; }
  std::vector<std::string> keys() const override;

  const std::string& name() const { return name_; }
  int flushes() const { return flushes_; }
  using Commit = std::vector<std::pair<std::string, StoreValue>>;
  // Every write and write of several since the store was made, in order.
  const std::vector<Commit>& commits() const { return commits_; }

 private:
  std::string name_;
  std::map<std::string, StoreValue> values_;
  int flushes_ = 0;
  std::vector<Commit> commits_;
};

}  // namespace pv
