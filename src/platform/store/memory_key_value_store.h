#pragma once
// A store that lives only as long as the object: for tests and tools that must not touch
// the player's saves. Opening it by another name starts it empty.

#include <map>

#include "platform/core/key_value_store.h"

namespace pv {

class MemoryKeyValueStore : public KeyValueStore {
 public:
  void open(const std::string& name) override;
  std::optional<StoreValue> read(const std::string& key) const override;
  void write(const std::string& key, const StoreValue& value) override;
  void clear() override { values_.clear(); }
  void flush() override { ++flushes_; }
  std::vector<std::string> keys() const override;

  const std::string& name() const { return name_; }
  int flushes() const { return flushes_; }

 private:
  std::string name_;
  std::map<std::string, StoreValue> values_;
  int flushes_ = 0;
};

}  // namespace pv
