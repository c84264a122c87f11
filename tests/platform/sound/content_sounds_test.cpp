// The game's own sounds, synthesised from content/sounds: each one present, audible, not
// clipped and unlike every other; the music long enough and seamless as a loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/sound/sound_bank.h"
#include "shell/sound_names.h"
#include "sound_probe.h"

namespace pv::testing {
namespace {

// Sounds closer than this are taken for the same sound. Near copies (the copy test
// below) measure 0.03 to 0.14; the game's sounds at least 0.3 from each other.
constexpr double kMinDistance = 0.2;

class GameSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new SoundBank(SoundBank::load(PLUMVALE_CONTENT_DIR "/sounds"));
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static const Pcm& pcm(const std::string& name) {
    const Pcm* p = bank_->pcm(name);
    if (!p) throw std::runtime_error("no sound " + name);
    return *p;
  }
  static SoundBank* bank_;
};

SoundBank* GameSounds::bank_ = nullptr;

TEST_F(GameSounds, TheSetIsExactlyTheGamesNames) {
  std::set<std::string> expected(std::begin(kEffectSounds), std::end(kEffectSounds));
  expected.insert(kMusic);
  EXPECT_EQ(bank_->names(), expected);
}

TEST_F(GameSounds, EachIsAudibleAndBelowFullScale) {
  std::vector<std::string> all(std::begin(kEffectSounds), std::end(kEffectSounds));
  all.push_back(kMusic);
  for (const auto& name : all) {
    SCOPED_TRACE(name);
    const Pcm& p = pcm(name);
    ASSERT_GT(p.frames(), 0u);
    EXPECT_GT(rms(mono(p)), 0.03);
    EXPECT_LT(peak(p), 0.95);
    // No sample reaches the 16-bit limit either.
    auto s16 = toInt16(p.samples);
    EXPECT_FALSE(
        std::any_of(s16.begin(), s16.end(), [](int16_t s) { return std::abs(s) >= 32767; }));
  }
}

TEST_F(GameSounds, EffectsPlayOnceAndStartAndEndInSilence) {
  for (const char* name : kEffectSounds) {
    SCOPED_TRACE(name);
    const Pcm& p = pcm(name);
    EXPECT_FALSE(p.loops);
    // A hard start or a cut-off end would click.
    EXPECT_LT(std::abs(p.samples.front()), 0.01);
    EXPECT_LT(std::abs(p.samples.back()), 0.001);
  }
}

TEST_F(GameSounds, EveryTwoDiffer) {
  std::vector<std::string> all(std::begin(kEffectSounds), std::end(kEffectSounds));
  all.push_back(kMusic);
  std::map<std::string, Fingerprint> prints;
  for (const auto& name : all) prints[name] = fingerprint(pcm(name));
  double closest = 1e9;
  std::string pair;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      double d = distance(prints[all[i]], prints[all[j]]);
      EXPECT_GT(d, kMinDistance) << all[i] << " and " << all[j] << " sound alike";
      if (d < closest) closest = d, pair = all[i] + " / " + all[j];
    }
  RecordProperty("closest", pair + " " + std::to_string(closest));
}

// The measure must take a near copy for the same sound: the same recipe with other
// random numbers, or a semitone higher.
TEST_F(GameSounds, TheMeasureCatchesACopy) {
  for (const char* name : {"water", "doorsound", "knife", "itemcollect", "buttonlock"}) {
    SCOPED_TRACE(name);
    Recipe copy = bank_->recipe(name);
    copy.name = "copy";
    copy.seed += 1000;
    for (auto& v : copy.voices) v.freq *= std::exp2(1.0 / 12);
    SoundBank other;
    other.add(copy);
    EXPECT_LT(distance(fingerprint(pcm(name)), fingerprint(*other.pcm("copy"))), kMinDistance);
  }
}

TEST_F(GameSounds, MusicIsALongSeamlessLoop) {
  const Pcm& p = pcm(kMusic);
  EXPECT_TRUE(p.loops);
  EXPECT_GE(p.seconds(), 20.0);
  // Played again from its start, the last sample runs into the first: the step there
  // must be no bigger than the music's own ordinary steps.
  std::vector<double> steps;
  for (size_t f = 1; f < p.frames(); ++f)
    steps.push_back(std::abs(p.samples[2 * f] - p.samples[2 * f - 2]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
  double ordinary = steps[steps.size() * 99 / 100];
  size_t last = p.frames() - 1;
  for (int ch = 0; ch < 2; ++ch) {
    double seam = std::abs(p.samples[ch] - p.samples[2 * last + ch]);
    EXPECT_LE(seam, std::max(ordinary, 0.005)) << "channel " << ch;
  }
  // Nor does the loudness drop or jump there: the last and first 100 ms sound alike.
  double end = rmsMs(p, p.seconds() * 1000 - 100, p.seconds() * 1000), start = rmsMs(p, 0, 100);
  EXPECT_GT(start, 0.3 * end);
  EXPECT_GT(end, 0.3 * start);
}

}  // namespace
}  // namespace pv::testing
