#pragma once
// The content library: every clip class of the game, read from the JSON files of a
// folder. Loading checks everything; the first fault stops with "file:line: what".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip_class.h"
#include "platform/core/json_lines.h"

namespace pv {

class Library {
 public:
  // Reads every *.json file of the folder (in name order), then checks references.
  void loadFolder(const std::string& folder);
  // Reads one file's classes; call check() once every file is in.
  void loadFile(const std::string& path);
  void loadText(const std::string& text, const std::string& file);
  // Every placed class exists.
  void check() const;

  const ClipClass* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }

 private:
  std::map<std::string, std::unique_ptr<ClipClass>> classes_;
};

}  // namespace pv
