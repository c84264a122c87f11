#include "platform/sound/mixer_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <cstring>

namespace pv {

namespace {

constexpr int kChannels = 16;
// 93 ms a buffer. On an idle page with music the mixer's thread is most of what the game
// costs, and each time the device wakes it costs more than the mixing it does: this wakes
// it about eleven times a second, half as often as 2048 frames. The price is a tap's
// sound that starts one to two buffers after the tap, as SDL_mixer's own players have it.
// A power of two, as most of SDL's devices ask (any other is rounded up and rebuffered).
constexpr int kBufferFrames = 4096;

// How samples are handed to the device: the format, rate and channels it was opened with.
struct DeviceSpec {
  Uint16 format = 0;
  int rate = 0;
  int channels = 0;
};

// Our 16-bit samples at 44100 Hz in `from` channels, as the device plays them in `to`
// channels; `bytes` of `samples` hold the sound then. Samples already in the device's
// own form stay as they are.
bool convert(std::vector<int16_t>& samples, int from, int to, const DeviceSpec& device,
             size_t& bytes) {
  bytes = samples.size() * sizeof(int16_t);
  if (device.rate == Pcm::kRate && device.format == AUDIO_S16SYS && from == to) return true;
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, Uint8(from), Pcm::kRate, device.format,
                                               Uint8(to), device.rate);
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
  DeviceSpec device;
  Mix_QuerySpec(&device.rate, &device.format, &device.channels);
  std::unique_ptr<MixerSound> sound(
      new MixerSound(std::make_unique<MusicLoop>(device.format, device.channels)));
  Mix_AllocateChannels(kChannels);
  Mix_Volume(-1, MIX_MAX_VOLUME);
  for (const std::string& name : bank.names()) {
    const int from = bank.deviceChannels(name);
    const bool music = from == 1;
    std::vector<int16_t> samples = bank.takeDeviceSamples(name);
    size_t bytes = 0;
    if (!convert(samples, from, music ? 1 : device.channels, device, bytes) || bytes == 0) {
      error = std::string("cannot convert sound ") + name + ": " + SDL_GetError();
      return nullptr;
    }
    if (music) {
      sound->music_->add(name, std::move(samples), bytes);
      continue;
    }
    Clip& clip = sound->clips_[name];
    clip.samples = std::move(samples);
    clip.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()), Uint32(bytes));
  }
  Mix_HookMusic(&MixerSound::mixMusic, sound->music_.get());
  return sound;
}

MixerSound::~MixerSound() {
  Mix_HookMusic(nullptr, nullptr);
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);  // QuickLoad chunks leave our bytes alone
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerSound::mixMusic(void* music, uint8_t* stream, int len) {
  static_cast<MusicLoop*>(music)->mixInto(stream, len);
}

void MixerSound::play(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end() && it->second.chunk) Mix_PlayChannel(-1, it->second.chunk, 0);
}

void MixerSound::playMusic(const std::string& name, int loops, double volume) {
  music_->start(name, loops, volume);
}

void MixerSound::stopMusic() {
  music_->stop();
}

void MixerSound::stopAll() {
  Mix_HaltChannel(-1);
  music_->stop();
}

}  // namespace pv
