#pragma once
// The save store of a --save-dir folder, opened by the test the way the game opens it:
// to lay down a saved game before a run, and to read what a run left behind.

#include <map>
#include <sstream>
#include <string>

#include "platform/store/sqlite_key_value_store.h"
#include "state/save_store.h"

namespace pv::testing {

inline SqliteKeyValueStore openSaveFolder(const std::string& dir, std::ostream& errors) {
  SqliteKeyValueStore::Options options;
  options.folder = dir;
  options.errors = &errors;
  return SqliteKeyValueStore(options);
}

// Writes these keys into the store of `dir` (on top of what is there).
inline void seedSave(const std::string& dir, const std::map<std::string, StoreValue>& keys) {
  std::ostringstream errors;
  SqliteKeyValueStore store = openSaveFolder(dir, errors);
  store.open(kStoreName);
  for (const auto& [key, value] : keys) store.write(key, value);
  store.flush();
}

// Every key in the store of `dir` with its value.
inline std::map<std::string, StoreValue> savedKeys(const std::string& dir) {
  std::ostringstream errors;
  SqliteKeyValueStore store = openSaveFolder(dir, errors);
  store.open(kStoreName);
  std::map<std::string, StoreValue> out;
  for (const std::string& key : store.keys()) out[key] = *store.read(key);
  return out;
}

}  // namespace pv::testing
