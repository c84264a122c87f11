#pragma once
// The real backend on SDL2_mixer: every sound synthesised and converted to the device's
// format once at start-up, one sound at a time; effects on the mixer's channels, the
// music through its music hook (see MusicLoop).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/sound.h"
#include "platform/sound/music_loop.h"
#include "platform/sound/sound_bank.h"

struct Mix_Chunk;

namespace pv {

class MixerSound : public Sound {
 public:
  // Opens the audio device and takes every sound of `bank` over (the bank keeps none of
  // their samples); nullptr (with `error` set) when no device can be opened. One at a
  // time: the mixer is process-wide.
  static std::unique_ptr<MixerSound> open(SoundBank& bank, std::string& error);
  ~MixerSound() override;
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  void play(const std::string& name) override;
  void playMusic(const std::string& name, int loops, double volume) override;
  void stopMusic() override;
  void stopAll() override;
  bool has(const std::string& name) const override {
    return clips_.count(name) > 0 || music_->has(name);
  }
  bool musicPlaying() const { return music_->playing(); }

 private:
  struct Clip {
    std::vector<int16_t> samples;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };

  explicit MixerSound(std::unique_ptr<MusicLoop> music) : music_(std::move(music)) {}
  static void mixMusic(void* music, uint8_t* stream, int len);

  std::map<std::string, Clip> clips_;  // the effects
  std::unique_ptr<MusicLoop> music_;
};

}  // namespace pv
