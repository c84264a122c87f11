#pragma once
// The game's sounds by name: every recipe of a folder read and checked at start-up, each
// synthesised on first use (or all at once with renderAll, before audio starts).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sound/pcm.h"
#include "platform/sound/recipe.h"

namespace pv {

class SoundBank {
 public:
  SoundBank() = default;
  // Reads every NAME.json in `dir`; throws RecipeError ("file:line: sound: what") on the
  // first bad one, and when the folder cannot be read.
  static SoundBank load(const std::string& dir);

  void add(Recipe recipe);

  bool has(const std::string& name) const { return recipes_.count(name) > 0; }
  std::set<std::string> names() const;
  const Recipe& recipe(const std::string& name) const;

  // The sound's samples, synthesised on first call; nullptr for an unknown name.
  const Pcm* pcm(const std::string& name) const;
  void renderAll() const;
  // Drops the synthesised samples once a backend has its own copies (they come back on
  // the next pcm() call).
  void releaseSamples() const { rendered_.clear(); }

 private:
  std::map<std::string, Recipe> recipes_;
  mutable std::map<std::string, std::unique_ptr<Pcm>> rendered_;
};

}  // namespace pv
