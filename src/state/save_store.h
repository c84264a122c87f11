#pragma once
// The save store as the game sees it: `sharedA` of the root clip. It holds one key per
// flag of the progress record plus the marker `saved`, and reports every change to the
// trace. The backend (a file on disk, or memory in tests) is handed in by the app.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/key_value_store.h"

namespace pv {

class Trace;

constexpr const char* kStoreName = "plumvale05062018odrel";
constexpr const char* kMarkerKey = "saved";
constexpr const char* kMarkerValue = "saved";
// The hints given in this game, a count as decimal text.
constexpr const char* kHintsKey = "hintsUsed";

class SaveStore {
 public:
  // Without a backend every operation does nothing and every key is absent.
  explicit SaveStore(std::unique_ptr<KeyValueStore> backend = nullptr, Trace* trace = nullptr);

  void setTrace(Trace* trace) { trace_ = trace; }

  // Opens the store by name: the keys of earlier runs, or none on first use.
  void open(const std::string& name);

  bool has(const std::string& key) const;
  // The key's boolean; absent (or not a boolean) reads as false.
  bool readBool(const std::string& key) const;
  // Writes a flag's key. Only names of the flag table are keys: any other name is
  // refused (false) so a typo never leaves a stray key behind.
  bool write(const std::string& key, bool value);
  bool write(const std::string& key, const char* value) = delete;  // would turn into a bool
  // Several flags' keys as one committed change: a crash keeps all of them or none. The
  // whole change is refused (false, nothing written) when one name is not a flag's.
  bool writeAll(const std::vector<std::pair<std::string, bool>>& changes);
  // A text key's value; nothing when absent or not text.
  std::optional<std::string> readText(const std::string& key) const;
  // Writes a text key, committed at once. Only the text keys the game keeps besides the
  // marker are taken (the hint count); any other name is refused (false).
  bool writeText(const std::string& key, const std::string& value);
  // The play screen's start: the marker, then everything made durable.
  void markSaved();
  void clear();
  void flush();
  std::vector<std::string> keys() const;

 private:
  // A change the backend could not make durable is traced as the failure it is.
  void traceFailure(const char* op, const std::string& key) const;

  std::unique_ptr<KeyValueStore> backend_;
  Trace* trace_ = nullptr;
  bool open_ = false;
};

}  // namespace pv
