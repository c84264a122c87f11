/*
 * Mixes one looping single-channel tune into the device's buffer, copying each sample to every
 * channel. Control calls choose the tune and reset its position, while mixInto advances it and
 * counts down the repeats. One mutex guards that state, so each call sees it whole.
 */
#include "platform/sound/music_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pv {

MusicLoop::MusicLoop(uint16_t format, int channels)
    : format_(format),
      channels_(std::max(1, channels)),
      sampleBytes_(std::max(1, SDL_AUDIO_BITSIZE(format) / 8)) {}

void MusicLoop::add(const std::string& name, std::vector<int16_t> samples, size_t bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  Tune& tune = tunes_[name];
  if (tune_ == &tune) tune_ = nullptr;  // replaced while it played
  // Rounded down to whole samples, so that at_ lands exactly on the end, which the wrap test
  // needs.
  tune.bytes = std::min(bytes, samples.size() * sizeof(int16_t)) / sampleBytes_ * sampleBytes_;
  tune.samples = std::move(samples);
}

void MusicLoop::start(const std::string& name, int loops, double volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = tunes_.find(name);
  // An unknown or empty tune also ends whatever was playing.
  tune_ = it == tunes_.end() || it->second.bytes == 0 ? nullptr : &it->second;
  at_ = 0;
  loopsLeft_ = std::max(1, loops);
  volume_ = int(std::lround(std::clamp(volume, 0.0, 1.0) * SDL_MIX_MAXVOLUME));
}

void MusicLoop::stop() {
  std::lock_guard<std::mutex> lock(mutex_);
  tune_ = nullptr;
}

bool MusicLoop::playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tune_ != nullptr;
}

void MusicLoop::mixInto(uint8_t* stream, int len) {
  std::lock_guard<std::mutex> lock(mutex_);
  const size_t frameBytes = size_t(sampleBytes_) * channels_;
  size_t frames = size_t(std::max(0, len)) / frameBytes;
  while (tune_ && frames > 0) {
    // With 1000 frames wanted and 300 left in the tune, this pass mixes 300 and the next takes 700
    // from the start, so a repeat leaves no gap.
    const size_t n = std::min(frames, (tune_->bytes - at_) / sampleBytes_);
    const uint8_t* from = tune_->data() + at_;
    if (format_ == AUDIO_S16SYS) {
      spreadS16(reinterpret_cast<const int16_t*>(from), n, reinterpret_cast<int16_t*>(stream));
    } else {
      spread_.resize(n * frameBytes);
      uint8_t* to = spread_.data();
      for (size_t f = 0; f < n; ++f, from += sampleBytes_)
        for (int c = 0; c < channels_; ++c, to += sampleBytes_) std::memcpy(to, from, sampleBytes_);
      SDL_MixAudioFormat(stream, spread_.data(), format_, Uint32(spread_.size()), volume_);
    }
    stream += n * frameBytes;
    frames -= n;
    at_ += n * sampleBytes_;
    if (at_ == tune_->bytes) {
      at_ = 0;
      // The count is at least 1 at the start, so it reaches zero exactly when the last repeat
      // ends.
      if (--loopsLeft_ == 0) tune_ = nullptr;
    }
  }
}

void MusicLoop::spreadS16(const int16_t* from, size_t frames, int16_t* to) const {
  // As SDL_MixAudioFormat mixes, in one pass and without a copy: the music plays all the
  // time, and this is most of what an idle page costs.
  for (size_t f = 0; f < frames; ++f) {
    const int v = from[f] * volume_ / SDL_MIX_MAXVOLUME;
    // The sum is made in int and then clamped: 30000 + 10000 gives 32767 instead of wrapping
    // negative.
    for (int c = 0; c < channels_; ++c, ++to) *to = int16_t(std::clamp(*to + v, -32768, 32767));
  }
}

}  // namespace pv
