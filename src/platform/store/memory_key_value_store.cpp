/*
 * Writes go both to a map, which serves reads, and to a commit log, which outlives any clearing of
 * the values.
 */
#include "platform/store/memory_key_value_store.h"

namespace pv {

void MemoryKeyValueStore::open(const std::string& name) {
  // Reopening under the same name keeps the values.
  if (name != name_) values_.clear();
  name_ = name;
}

std::optional<StoreValue> MemoryKeyValueStore::read(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void MemoryKeyValueStore::write(const std::string& key, const StoreValue& value) {
  values_[key] = value;
  commits_.push_back({{key, value}});
}

void MemoryKeyValueStore::writeAll(const std::vector<std::pair<std::string, StoreValue>>& changes) {
  if (changes.empty()) return;
  // A key listed twice ends with its later value, while the commit keeps both.
  for (const auto& [key, value] : changes) values_[key] = value;
  commits_.push_back(changes);
}

std::vector<std::string> MemoryKeyValueStore::keys() const {
  std::vector<std::string> result;
  // Map order makes the result sorted.
  for (const auto& entry : values_) result.push_back(entry.first);
  return result;
}

}  // namespace pv
