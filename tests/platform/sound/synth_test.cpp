// The synthesiser: pitch, glides, envelopes, filters, repeats, panning, the music loop's
// wrap-around and the normalising, each measured on the samples it makes.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/sound/recipe_reader.h"
#include "platform/sound/sound_synth.h"
#include "sound_probe.h"

namespace pv::testing {
namespace {

Pcm render(const std::string& text) {
  return SoundSynth().render(readRecipe(text, "t.json", "t"));
}

// Frequency from the upward zero crossings of frames [from, to).
double pitchOf(const Pcm& p, size_t from, size_t to) {
  auto x = mono(p, from, to);
  int crossings = 0;
  for (size_t i = 1; i < x.size(); ++i) crossings += x[i - 1] < 0 && x[i] >= 0;
  return crossings * double(Pcm::kRate) / x.size();
}

// Frequency from the autocorrelation of frames [from, to): the shortest lag at which the
// sound nearly repeats itself. Works for rich waves whose zero crossings are many.
double periodicPitch(const Pcm& p, size_t from, size_t to) {
  auto x = mono(p, from, to);
  const size_t minLag = Pcm::kRate / 2000, maxLag = Pcm::kRate / 50;
  std::vector<double> corr(maxLag + 1, 0.0);
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i + lag < x.size(); ++i) {
      xy += x[i] * x[i + lag];
      xx += x[i] * x[i];
      yy += x[i + lag] * x[i + lag];
    }
    corr[lag] = xy / std::sqrt(xx * yy + 1e-30);
  }
  double best = *std::max_element(corr.begin(), corr.end());
  for (size_t lag = minLag; lag <= maxLag; ++lag)
    if (corr[lag] >= 0.9 * best && (lag == maxLag || corr[lag] >= corr[lag + 1]))
      return double(Pcm::kRate) / lag;
  return 0;
}

struct Tone {
  const char* wave;
  double freq;
};

void PrintTo(const Tone& t, std::ostream* os) {
  *os << t.wave << " " << t.freq << " Hz";
}

class Waves : public ::testing::TestWithParam<Tone> {};

TEST_P(Waves, SoundAtTheirPitch) {
  const Tone& t = GetParam();
  Pcm p = render(std::string(R"({ "voices": [ { "wave": ")") + t.wave + R"(", "freq": )" +
                 std::to_string(t.freq) + R"(, "dur": 0.5 } ] })");
  EXPECT_NEAR(periodicPitch(p, frameAtMs(50), frameAtMs(250)), t.freq, t.freq * 0.02);
  // The fundamental is the strongest component: not an octave or a fifth above.
  auto x = mono(p, frameAtMs(50), frameAtMs(450));
  EXPECT_GT(toneAmplitude(x, t.freq), 2 * toneAmplitude(x, t.freq * 2));
  EXPECT_GT(toneAmplitude(x, t.freq), 2 * toneAmplitude(x, t.freq * 1.5));
}

INSTANTIATE_TEST_SUITE_P(Cases, Waves,
                         ::testing::Values(Tone{"sine", 440}, Tone{"square", 220},
                                           Tone{"triangle", 330}, Tone{"saw", 150},
                                           Tone{"pluck", 196}),
                         [](const auto& info) { return std::string(info.param.wave); });

TEST(Synth, GlideEndsAtItsTargetPitch) {
  Pcm p = render(R"({ "voices": [
      { "wave": "sine", "freq": 200, "to": 800, "glide": 0.2, "dur": 0.6 } ] })");
  EXPECT_NEAR(pitchOf(p, 0, frameAtMs(20)), 200, 60);
  EXPECT_NEAR(pitchOf(p, frameAtMs(300), frameAtMs(550)), 800, 20);
}

TEST(Synth, EnvelopesShapeTheLoudness) {
  // ADSR: silent start, full after the attack, the sustain level while held, gone after
  // the release.
  Pcm a = render(R"({ "peak": 0.5, "voices": [
      { "wave": "sine", "freq": 500, "dur": 0.6, "adsr": [0.1, 0.1, 0.5, 0.2] } ] })");
  double full = rmsMs(a, 100, 110), held = rmsMs(a, 300, 500);
  EXPECT_LT(rmsMs(a, 0, 10), 0.1 * full);
  EXPECT_NEAR(held / full, 0.5, 0.05);
  EXPECT_LT(rmsMs(a, 790, 800), 0.01 * full);
  EXPECT_NEAR(a.seconds(), 0.6 + 0.2 + 0.02, 0.001);
  // Decay: down by e every time constant.
  Pcm d = render(R"({ "voices": [
      { "wave": "sine", "freq": 1000, "dur": 1.0, "decay": 0.1 } ] })");
  EXPECT_NEAR(rmsMs(d, 200, 220) / rmsMs(d, 100, 120), std::exp(-1.0), 0.03);
}

TEST(Synth, FiltersKeepTheirBand) {
  auto level = [](const char* type) {
    Pcm p = render(std::string(R"({ "voices": [ { "wave": "noise", "dur": 1.0,
        "filter": { "type": ")") +
                   type + R"(", "freq": 1000 } } ] })");
    auto x = mono(p, frameAtMs(100), frameAtMs(900));
    return std::make_pair(toneAmplitude(x, 200), toneAmplitude(x, 6000));
  };
  auto [lowOfLowpass, highOfLowpass] = level("lowpass");
  auto [lowOfHighpass, highOfHighpass] = level("highpass");
  EXPECT_GT(lowOfLowpass, 4 * highOfLowpass);
  EXPECT_GT(highOfHighpass, 4 * lowOfHighpass);
}

TEST(Synth, RepeatsFallAtTheirTimesAndSteps) {
  Pcm p = render(R"({ "voices": [ { "wave": "sine", "freq": 400, "dur": 0.05, "decay": 0.01,
      "repeat": { "count": 3, "every": 0.2, "step": 12 } } ] })");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_GT(rmsMs(p, 200 * k, 200 * k + 20), 0.1);
    EXPECT_LT(rmsMs(p, 200 * k + 100, 200 * k + 190), 0.001);
    auto x = mono(p, frameAtMs(200 * k), frameAtMs(200 * k + 40));
    double f = 400 * std::exp2(k);  // an octave up each time
    EXPECT_GT(toneAmplitude(x, f), 3 * toneAmplitude(x, f / 2));
  }
}

TEST(Synth, PanPlacesAVoice) {
  Pcm p = render(R"({ "voices": [ { "wave": "sine", "dur": 0.2, "pan": -1 },
                                   { "at": 0.3, "wave": "sine", "dur": 0.2, "pan": 1 } ] })");
  auto channelRms = [&](int ch, size_t from, size_t to) {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += p.samples[2 * f + ch] * p.samples[2 * f + ch];
    return std::sqrt(sum / (to - from));
  };
  EXPECT_GT(channelRms(0, 0, frameAtMs(200)), 100 * channelRms(1, 0, frameAtMs(200)));
  EXPECT_GT(channelRms(1, frameAtMs(300), frameAtMs(500)),
            100 * channelRms(0, frameAtMs(300), frameAtMs(500)));
}

TEST(Synth, NormalisesToThePeak) {
  for (const char* gain : {"0.01", "3"}) {
    Pcm p = render(std::string(R"({ "peak": 0.6, "voices": [
        { "wave": "saw", "dur": 0.2, "gain": )") +
                   gain + R"( },
        { "wave": "saw", "freq": 330, "dur": 0.2, "gain": )" +
                   gain + " } ] }");
    EXPECT_NEAR(peak(p), 0.6, 1e-6) << "gain " << gain;
  }
}

TEST(Synth, SameRecipeSameSamplesOtherSeedOtherNoise) {
  const std::string noise = R"({ "seed": SEED, "voices": [ { "wave": "noise", "dur": 0.1 } ] })";
  auto withSeed = [&](const char* seed) {
    std::string text = noise;
    text.replace(text.find("SEED"), 4, seed);
    return render(text).samples;
  };
  EXPECT_EQ(withSeed("1"), withSeed("1"));
  EXPECT_NE(withSeed("1"), withSeed("2"));
}

TEST(Synth, MusicIsTheLoopsLengthAndWrapsItsTail) {
  // Two bars of 4 at 120 beats a minute: 4 s. The last note rings 1 s past the end and
  // must be heard at the start, which has no note of its own.
  Pcm p = render(R"({ "tempo": 120, "bars": 2, "tracks": [
      { "instrument": { "wave": "sine", "freq": 300, "adsr": [0.01, 0, 1, 1.0] },
        "gate": 1, "notes": "r/7 x/1" } ] })");
  EXPECT_TRUE(p.loops);
  EXPECT_EQ(p.frames(), size_t(4 * Pcm::kRate));
  EXPECT_GT(rmsMs(p, 0, 100), 0.2);
  EXPECT_LT(rmsMs(p, 1200, 3400), 1e-6);
  // And the wrap is continuous: the first sample follows on from the last.
  size_t last = p.frames() - 1;
  EXPECT_LT(std::abs(p.samples[0] - p.samples[2 * last]), 0.05);
}

TEST(Synth, ChordsSoundEveryNote) {
  Pcm p = render(R"({ "tempo": 60, "bars": 1, "tracks": [
      { "instrument": { "wave": "sine" }, "notes": "C4+E4+G4/4" } ] })");
  auto x = mono(p, frameAtMs(500), frameAtMs(3000));
  for (double f : {261.63, 329.63, 392.0}) EXPECT_GT(toneAmplitude(x, f), 0.1) << f;
  EXPECT_LT(toneAmplitude(x, 293.66), 0.02);  // D4 is not in it
}

}  // namespace
}  // namespace pv::testing
