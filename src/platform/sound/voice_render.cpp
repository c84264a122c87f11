#include "platform/sound/voice_render.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/dsp.h"

namespace pv {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kControlBlock = 16;   // samples between pitch, cutoff and tremolo updates
constexpr double kEndFade = 0.005;     // seconds: a decaying voice is cut without a click
constexpr double kWobbleStep = 0.012;  // seconds between the random pitch drift's targets

// Softens the steps of square and saw waves so that high notes do not alias.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Phases stay within 0 .. 1; a step is almost always less than one turn.
double wrap(double phase) {
  return phase < 1 ? phase : phase - std::floor(phase);
}

// Amplitude over the voice's life.
class EnvelopeShape {
 public:
  EnvelopeShape(const Envelope& e, double held, int rate)
      : e_(e), held_(held), decayStep_(std::exp(-1.0 / (std::max(e.decay, 1e-4) * rate))) {}

  double at(double t) {
    if (e_.kind == Envelope::Kind::Decay) {
      double level;
      if (t < e_.attack) {
        level = t / e_.attack;
      } else {
        fall_ = fall_ < 0 ? 1 : fall_ * decayStep_;
        level = fall_;
      }
      double left = held_ - t;
      return left < kEndFade ? level * std::max(0.0, left / kEndFade) : level;
    }
    if (t < held_) return heldLevel_ = adsr(t);
    double r = e_.release <= 0 ? 1 : (t - held_) / e_.release;
    if (r >= 1) return 0;
    return heldLevel_ * (1 - r) * (1 - r);
  }

 private:
  double adsr(double t) const {
    if (t < e_.attack) return t / e_.attack;
    t -= e_.attack;
    if (t < e_.decay) return 1 - (1 - e_.sustain) * (t / e_.decay);
    return e_.sustain;
  }

  Envelope e_;
  double held_;
  double decayStep_;
  double fall_ = -1;
  double heldLevel_ = 0;
};

// The raw waveform, one sample per call at the given frequency.
class Source {
 public:
  Source(const Voice& v, uint64_t seed, int rate) : v_(v), rate_(rate), random_(seed) {
    partialPhases_.assign(v.partials.size(), 0.0);
    for (const auto& p : v.partials) partialSum_ += p.gain;
    if (v.wave == Wave::Pluck) {
      // Karplus-Strong: a delay line of one period, filled with a burst of noise.
      size_t period = std::max<size_t>(2, size_t(std::lround(rate / v.freq)));
      string_.resize(period);
      for (auto& s : string_) s = float(random_.bipolar());
    }
  }

  double next(double freq) {
    double dt = freq / rate_;
    double out = 0;
    switch (v_.wave) {
      case Wave::Sine:
        if (partialPhases_.empty()) {
          out = tableSine(phase_);
        } else {
          for (size_t k = 0; k < partialPhases_.size(); ++k) {
            out += v_.partials[k].gain * tableSine(partialPhases_[k]);
            partialPhases_[k] = wrap(partialPhases_[k] + dt * v_.partials[k].ratio);
          }
          out /= partialSum_ > 0 ? partialSum_ : 1;
        }
        break;
      case Wave::Square:
        out = phase_ < v_.duty ? 1 : -1;
        out += polyBlep(phase_, dt) - polyBlep(wrap(phase_ + 1 - v_.duty), dt);
        break;
      case Wave::Triangle:
        out = 4 * std::abs(phase_ - 0.5) - 1;
        break;
      case Wave::Saw:
        out = 2 * phase_ - 1 - polyBlep(phase_, dt);
        break;
      case Wave::Pluck: {
        size_t nextIndex = index_ + 1 == string_.size() ? 0 : index_ + 1;
        out = string_[index_];
        string_[index_] = float(v_.damping * 0.5 * (string_[index_] + string_[nextIndex]));
        index_ = nextIndex;
        break;
      }
      case Wave::WhiteNoise:
        out = random_.bipolar();
        break;
      case Wave::PinkNoise: {  // Paul Kellet's economy filter
        double w = random_.bipolar();
        pink_[0] = 0.99765 * pink_[0] + w * 0.0990460;
        pink_[1] = 0.96300 * pink_[1] + w * 0.2965164;
        pink_[2] = 0.57000 * pink_[2] + w * 1.0526913;
        out = (pink_[0] + pink_[1] + pink_[2] + w * 0.1848) * 0.25;
        break;
      }
      case Wave::BrownNoise:
        brown_ = (brown_ + 0.02 * random_.bipolar()) / 1.02;
        out = brown_ * 3.5;
        break;
    }
    phase_ = wrap(phase_ + dt);
    return out;
  }

  Random& random() { return random_; }

 private:
  const Voice& v_;
  int rate_;
  Random random_;
  double phase_ = 0;
  std::vector<double> partialPhases_;
  double partialSum_ = 0;
  std::vector<float> string_;
  size_t index_ = 0;
  double pink_[3] = {0, 0, 0};
  double brown_ = 0;
};

// Exponential glide from `from` to `to` over `time` seconds, then held.
double glide(double from, double to, double time, double t) {
  if (to <= 0 || time <= 0) return from;
  return from * std::pow(to / from, std::min(1.0, t / time));
}

}  // namespace

size_t voiceFrames(const Voice& v, int rate) {
  double seconds = v.dur + (v.env.kind == Envelope::Kind::Adsr ? v.env.release : 0);
  return size_t(std::ceil(seconds * rate));
}

void renderVoice(const Voice& v, uint64_t seed, int rate, std::vector<float>& out) {
  size_t frames = voiceFrames(v, rate);
  out.assign(frames, 0.0f);
  double life = double(frames) / rate;
  Source source(v, seed, rate);
  EnvelopeShape envelope(v.env, v.dur, rate);
  Biquad filter;
  const FilterSpec& fs = v.filter;
  double filterTime = fs.time > 0 ? fs.time : life;
  double pitchTime = v.sweepTime > 0 ? v.sweepTime : life;
  // The slow random drift of creaks: a new target every few milliseconds, eased towards.
  Random drift(seed ^ 0xC0FFEEull);
  double wobble = 0, wobbleTarget = 0;
  const size_t wobbleEvery = std::max<size_t>(1, size_t(kWobbleStep * rate));

  const double secondsPerFrame = 1.0 / rate;
  // Pitch, filter cutoff and tremolo move slowly: work them out once a block.
  for (size_t block = 0; block < frames; block += kControlBlock) {
    double t = double(block) / rate;
    double freq = glide(v.freq, v.to, pitchTime, t);
    if (v.vibratoDepth > 0)
      freq *= std::exp2(v.vibratoDepth * std::sin(2 * kPi * v.vibratoRate * t) / 12);
    if (v.wobble > 0) {
      if (block % wobbleEvery < kControlBlock) wobbleTarget = drift.bipolar();
      wobble += (wobbleTarget - wobble) * 0.03;
      freq *= std::exp2(v.wobble * wobble / 12);
    }
    if (fs.type != FilterType::None)
      filter.set(fs.type, glide(fs.freq, fs.to, filterTime, t), fs.q, rate);
    double gain = v.gain;
    if (v.tremoloDepth > 0)
      gain *= 1 - v.tremoloDepth * (0.5 - 0.5 * std::cos(2 * kPi * v.tremoloRate * t));
    size_t blockEnd = std::min(frames, block + kControlBlock);
    for (size_t i = block; i < blockEnd; ++i) {
      double x = source.next(freq);
      if (fs.type != FilterType::None) x = filter.process(x);
      out[i] = float(x * envelope.at(double(i) * secondsPerFrame) * gain);
    }
  }
}

}  // namespace pv
