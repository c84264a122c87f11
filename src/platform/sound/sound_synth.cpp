#include "platform/sound/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/dsp.h"
#include "platform/sound/voice_render.h"

namespace pv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTail = 0.02;  // seconds of silence after an effect's last voice

// One voice as it will sound: time, pitch and gain final, with its own noise seed.
struct Strike {
  Voice voice;
  uint64_t seed;
};

void transpose(Voice& v, double ratio) {
  v.freq *= ratio;
  if (v.to > 0) v.to *= ratio;
}

// An effect voice and its repeats.
void expandVoice(const Voice& v, uint64_t seed, std::vector<Strike>& out) {
  Random random(seed);
  const Repeat& r = v.repeat;
  for (int k = 0; k < r.count; ++k) {
    Strike s{v, seed * 1000 + k};
    s.voice.repeat = Repeat{};
    s.voice.at = std::max(0.0, v.at + k * r.every + r.jitter * random.bipolar());
    transpose(s.voice, std::exp2((k * r.step + r.pitch * random.bipolar()) / 12));
    s.voice.gain *= 1 - r.gain * random.uniform();
    out.push_back(s);
  }
}

// Each note of a track (each chord tone) is the instrument struck at that note's time.
void expandTrack(const Track& t, double secondsPerBeat, uint64_t seed, std::vector<Strike>& out) {
  for (const Note& n : t.notes)
    for (double f : n.freqs) {
      Strike s{t.instrument, seed + out.size()};
      s.voice.at = n.beat * secondsPerBeat;
      s.voice.dur = n.beats * secondsPerBeat * t.gate;
      transpose(s.voice, f / t.instrument.freq);
      out.push_back(s);
    }
}

}  // namespace

Pcm SoundSynth::render(const Recipe& r) const {
  const int rate = Pcm::kRate;
  std::vector<Strike> strikes;
  for (size_t i = 0; i < r.voices.size(); ++i) expandVoice(r.voices[i], r.seed * 7919 + i, strikes);
  for (size_t i = 0; i < r.tracks.size(); ++i)
    expandTrack(r.tracks[i], 60.0 / std::max(r.tempo, 1.0), (r.seed + i + 1) * 104729, strikes);

  Pcm pcm;
  pcm.loops = r.loops();
  size_t frames = 0;
  if (pcm.loops) {
    frames = size_t(std::lround(r.loopSeconds() * rate));
  } else {
    for (const Strike& s : strikes)
      frames =
          std::max(frames, size_t(std::lround(s.voice.at * rate)) + voiceFrames(s.voice, rate));
    frames += size_t(kTail * rate);
  }
  pcm.samples.assign(frames * Pcm::kChannels, 0.0f);

  std::vector<float> mono;
  for (const Strike& s : strikes) {
    renderVoice(s.voice, s.seed, rate, mono);
    double angle = (s.voice.pan + 1) * kPi / 4;  // equal power
    float left = float(std::cos(angle)), right = float(std::sin(angle));
    size_t start = size_t(std::lround(s.voice.at * rate));
    // Music wraps what rings past its end to its start, so the loop has no seam.
    size_t at = pcm.loops ? start % frames : start;
    for (float x : mono) {
      if (at == frames) at = 0;
      pcm.samples[at * 2] += x * left;
      pcm.samples[at * 2 + 1] += x * right;
      ++at;
    }
  }

  float loudest = 0;
  for (float x : pcm.samples) loudest = std::max(loudest, std::abs(x));
  if (!(loudest > 1e-6f)) throw RecipeError(r.file + ": " + r.name + ": renders only silence");
  float scale = float(r.peak / loudest);
  for (float& x : pcm.samples) x *= scale;
  return pcm;
}

}  // namespace pv
