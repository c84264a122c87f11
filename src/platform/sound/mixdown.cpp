#include "platform/sound/mixdown.h"

#include <algorithm>
#include <cstdint>

#include "platform/sound/wav.h"

namespace pv {

namespace {

using Op = PlayedSound::Op;

size_t frameAt(int64_t ms) {
  return size_t(std::max<int64_t>(0, ms) * Pcm::kRate / 1000);
}

// The frame at which the sound started by played[i] is silenced: the next stop that
// reaches it (any stop of all; for music also a stop or a new start of music).
size_t cutFrame(const std::vector<PlayedSound>& played, size_t i, size_t end) {
  bool music = played[i].op == Op::MusicStart;
  for (size_t k = i + 1; k < played.size(); ++k) {
    Op op = played[k].op;
    if (op == Op::StopAll || (music && (op == Op::MusicStop || op == Op::MusicStart)))
      return std::min(end, frameAt(played[k].ms));
  }
  return end;
}

}  // namespace

Pcm mixdown(const std::vector<PlayedSound>& played, const SoundBank& bank, int64_t endMs) {
  Pcm out;
  const size_t end = frameAt(endMs);
  out.samples.assign(end * Pcm::kChannels, 0.0f);
  for (size_t i = 0; i < played.size(); ++i) {
    const PlayedSound& p = played[i];
    if (p.op != Op::Effect && p.op != Op::MusicStart) continue;
    const Pcm* pcm = bank.pcm(p.name);
    if (!pcm || pcm->frames() == 0) continue;
    size_t start = frameAt(p.ms);
    size_t stop = cutFrame(played, i, end);
    // An effect plays once; music plays `loops` times over.
    size_t repeats = p.op == Op::Effect ? 1 : size_t(std::max(1, p.loops));
    size_t length = pcm->frames();
    size_t last = repeats > (SIZE_MAX - start) / length ? stop : start + repeats * length;
    stop = std::min(stop, last);
    const bool music = p.op == Op::MusicStart;
    float gain = music ? float(std::clamp(p.volume, 0.0, 1.0)) : 1.0f;
    for (size_t f = start; f < stop; ++f) {
      size_t from = (f - start) % length;
      float left = pcm->samples[from * 2], right = pcm->samples[from * 2 + 1];
      if (music) left = right = 0.5f * (left + right);  // the device plays music in one channel
      out.samples[f * 2] += left * gain;
      out.samples[f * 2 + 1] += right * gain;
    }
  }
  return out;
}

void writeMixdown(const std::vector<PlayedSound>& played, const SoundBank& bank,
                  const std::string& path, int64_t endMs) {
  writeWav(mixdown(played, bank, endMs), path);
}

}  // namespace pv
