#pragma once
// The game's sounds by name: every recipe of a folder read and checked at start-up, each
// synthesised on first use. A device gets them as 16-bit samples, prepared one sound at a
// time, so the float samples of all the sounds are never held at once.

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

  // Synthesises every sound for a device ahead of time (safe on another thread while
  // nothing else uses the bank), keeping only each one's 16-bit samples.
  void prepareDeviceSamples();
  // The sound's 16-bit samples at Pcm::kRate in deviceChannels(name) channels (an effect
  // interleaved stereo, music one channel), prepared before or synthesised now; the
  // caller owns them and the bank keeps no copy. Empty for an unknown name.
  std::vector<int16_t> takeDeviceSamples(const std::string& name);
  int deviceChannels(const std::string& name) const;

 private:
  std::map<std::string, Recipe> recipes_;
  mutable std::map<std::string, std::unique_ptr<Pcm>> rendered_;
  std::map<std::string, std::vector<int16_t>> deviceSamples_;
};

}  // namespace pv
