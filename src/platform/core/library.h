#pragma once
// The content library: every clip class of the game, read from the JSON files of a
// folder. Loading checks everything; the first fault stops with "file:line: what".

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip_class.h"
#include "platform/core/json_lines.h"
#include "platform/core/shape_variants.h"

namespace pv {

class Library {
 public:
  // Reads every *.json file of the folder, then checks references. The files are read
  // side by side and taken in in name order, so a fault is the one a reading in that
  // order meets first.
  void loadFolder(const std::string& folder);
  // Reads one file's classes; call check() once every file is in.
  void loadFile(const std::string& path);
  void loadText(const std::string& text, const std::string& file);
  // Makes the classes made like others, then checks that every placed class exists.
  void check();

  const ClipClass* find(const std::string& name) const;
  bool has(const std::string& name) const { return find(name) != nullptr; }

 private:
  // A class made like another in other colours ("like", "colors"), made once every file
  // is in: its base may come in a later file.
  struct Variant {
    std::string name, base;
    ColorMap colors;
    SourceLocation where;
  };
  struct Read;  // one file's classes, read apart from the library
  static Read read(const std::string& text, const std::string& file);
  static Variant readVariant(const std::string& file, const std::string& name,
                             const nlohmann::json& o);
  void add(Read read);
  void makeVariants();

  std::map<std::string, std::unique_ptr<ClipClass>> classes_;
  std::vector<Variant> variants_;
};

}  // namespace pv
