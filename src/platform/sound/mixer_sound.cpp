#include "platform/sound/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cmath>

namespace pv {

namespace {

constexpr int kMusicChannel = 0;  // reserved: effects never take it
constexpr int kChannels = 16;
// 46 ms a buffer: a tap's sound still follows the finger, and the mixer wakes half as
// often as with 1024 (on an idle page with music the mixer is most of the game's cost).
constexpr int kBufferFrames = 2048;

// Our 16-bit stereo at 44100 Hz in whatever format the device was opened with; `bytes`
// of `samples` hold the sound then. A device in our own format takes them as they are.
bool convert(std::vector<int16_t>& samples, int rate, Uint16 format, int channels, size_t& bytes) {
  bytes = samples.size() * sizeof(int16_t);
  if (rate == Pcm::kRate && format == AUDIO_S16SYS && channels == Pcm::kChannels) return true;
  SDL_AudioStream* stream =
      SDL_NewAudioStream(AUDIO_S16SYS, Pcm::kChannels, Pcm::kRate, format, Uint8(channels), rate);
  if (!stream) return false;
  bool ok = SDL_AudioStreamPut(stream, samples.data(), int(bytes)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  std::vector<int16_t>().swap(samples);  // the source goes before the copy grows
  if (ok) {
    bytes = size_t(SDL_AudioStreamAvailable(stream));
    samples.resize((bytes + 1) / sizeof(int16_t));
    ok = SDL_AudioStreamGet(stream, samples.data(), int(bytes)) == int(bytes);
  }
  SDL_FreeAudioStream(stream);
  return ok;
}

#ifndef __EMSCRIPTEN__
// ALSA prints its own lines for every device it fails to find; the game says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::unique_ptr<MixerSound> MixerSound::open(SoundBank& bank, std::string& error) {
#ifndef __EMSCRIPTEN__
  snd_lib_error_set_handler(quietAlsa);
#endif
  if (SDL_Init(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(Pcm::kRate, AUDIO_S16SYS, Pcm::kChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerSound> sound(new MixerSound());
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  for (const std::string& name : bank.names()) {
    Clip& clip = sound->clips_[name];
    clip.samples = bank.takeDeviceSamples(name);
    size_t bytes = 0;
    if (!convert(clip.samples, rate, format, channels, bytes) || bytes == 0) {
      error = std::string("cannot convert sound ") + name + ": " + SDL_GetError();
      return nullptr;
    }
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()), Uint32(bytes));
  }
  return sound;
}

MixerSound::~MixerSound() {
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);  // QuickLoad chunks leave our bytes alone
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::play(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end() && it->second.chunk) Mix_PlayChannel(-1, it->second.chunk, 0);
}

void MixerSound::playMusic(const std::string& name, int loops, double volume) {
  auto it = clips_.find(name);
  if (it == clips_.end() || !it->second.chunk) return;
  Mix_Volume(kMusicChannel, int(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
  // The mixer counts repeats after the first play.
  Mix_PlayChannel(kMusicChannel, it->second.chunk, std::max(1, loops) - 1);
}

void MixerSound::stopMusic() {
  Mix_HaltChannel(kMusicChannel);
}

void MixerSound::stopAll() {
  Mix_HaltChannel(-1);
}

}  // namespace pv
