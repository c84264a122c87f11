/*
 * Keeps recipes by name and turns them into samples on demand along two paths. pcm() caches float
 * samples for as long as the recipe stands, while takeDeviceSamples() hands 16-bit samples over
 * and forgets them. Both look for finished work before they synthesise, and add() drops that work
 * when a name is replaced.
 */
#include "platform/sound/sound_bank.h"

#include <algorithm>
#include <filesystem>

#include "platform/sound/recipe_reader.h"
#include "platform/sound/sound_synth.h"

namespace pv {

SoundBank SoundBank::load(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code err;
  for (fs::directory_iterator it(dir, err), end; !err && it != end; it.increment(err))
    if (it->path().extension() == ".json") files.push_back(it->path().string());
  // A failed listing ends the loop early, so this check keeps a partial folder from passing as a
  // whole one.
  if (err) throw RecipeError(dir + ": cannot read the sound folder: " + err.message());
  std::sort(files.begin(), files.end());  // the same first error on every machine
  SoundBank bank;
  for (const auto& f : files) bank.add(loadRecipe(f));
  return bank;
}

void SoundBank::add(Recipe recipe) {
  // Samples made from an earlier recipe of this name would otherwise outlive it; pointers from
  // pcm() for the name dangle after this.
  rendered_.erase(recipe.name);
  deviceSamples_.erase(recipe.name);
  std::string name = recipe.name;
  recipes_[name] = std::move(recipe);
}

std::set<std::string> SoundBank::names() const {
  std::set<std::string> out;
  for (const auto& [name, r] : recipes_) out.insert(name);
  return out;
}

const Recipe& SoundBank::recipe(const std::string& name) const {
  return recipes_.at(name);
}

const Pcm* SoundBank::pcm(const std::string& name) const {
  auto done = rendered_.find(name);
  if (done != rendered_.end()) return done->second.get();
  auto r = recipes_.find(name);
  if (r == recipes_.end()) return nullptr;
  auto pcm = std::make_unique<Pcm>(SoundSynth().render(r->second));
  return (rendered_[name] = std::move(pcm)).get();
}

void SoundBank::prepareDeviceSamples() {
  // The right side of the assignment runs first, so takeDeviceSamples() finds no entry and
  // synthesises; an empty entry made beforehand would be taken as prepared.
  for (const auto& [name, r] : recipes_)
    if (!deviceSamples_.count(name)) deviceSamples_[name] = takeDeviceSamples(name);
}

std::vector<int16_t> SoundBank::takeDeviceSamples(const std::string& name) {
  auto prepared = deviceSamples_.find(name);
  if (prepared != deviceSamples_.end()) {
    std::vector<int16_t> samples = std::move(prepared->second);
    deviceSamples_.erase(prepared);
    return samples;
  }
  auto r = recipes_.find(name);
  if (r == recipes_.end()) return {};
  // Must agree with deviceChannels(): a looping recipe gives one channel, any other gives
  // Pcm::kChannels.
  auto convert = r->second.loops() ? toInt16Mono : toInt16;
  auto done = rendered_.find(name);
  if (done != rendered_.end()) return convert(done->second->samples);
  // The float samples live only until they are converted.
  return convert(SoundSynth().render(r->second).samples);
}

int SoundBank::deviceChannels(const std::string& name) const {
  auto r = recipes_.find(name);
  return r != recipes_.end() && r->second.loops() ? 1 : Pcm::kChannels;
}

}  // namespace pv
