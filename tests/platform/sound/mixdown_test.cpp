// The mixdown of a headless run: what the recorder heard, rendered into a WAV file with
// each sound where and as long as it would have played.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sound/mixdown.h"
#include "platform/sound/recipe_reader.h"
#include "platform/sound/recording_sound.h"
#include "sound_probe.h"

namespace pv::testing {
namespace {

constexpr double kBeep = 2000, kHum = 200, kDrone = 700;

class Mixdown : public ::testing::Test {
 protected:
  Mixdown() : rec_({"beep", "hum", "drone"}, [this] { return now_; }) {
    // beep: 50 ms at 2 kHz; drone: 1 s at 700 Hz; hum: a 2 s loop at 200 Hz.
    bank_.add(readRecipe(R"({ "voices": [
        { "wave": "sine", "freq": 2000, "dur": 0.05, "adsr": [0.002, 0, 1, 0.002] } ] })",
                         "beep.json", "beep"));
    bank_.add(readRecipe(R"({ "voices": [ { "wave": "sine", "freq": 700, "dur": 1 } ] })",
                         "drone.json", "drone"));
    bank_.add(readRecipe(R"({ "tempo": 120, "bars": 1, "tracks": [
        { "instrument": { "wave": "sine", "freq": 200, "adsr": [0, 0, 1, 0] },
          "gate": 1, "notes": "x/4" } ] })",
                         "hum.json", "hum"));
  }

  // Level of `freq` in the mixdown between two times.
  double level(const Pcm& p, double freq, double fromMs, double toMs) {
    return toneAmplitude(mono(p, frameAtMs(fromMs), frameAtMs(toMs)), freq);
  }

  int64_t now_ = 0;
  SoundBank bank_;
  RecordingSound rec_;
};

TEST_F(Mixdown, WavHasEachEffectAtItsTimeAndTheMusicUntilStopped) {
  now_ = 0;
  rec_.playMusic("hum", 2147483647, 0.1);  // quiet, so that the sum stays below full scale
  now_ = 500;
  rec_.play("beep");
  now_ = 1700;
  rec_.play("beep");
  now_ = 3000;
  rec_.stopMusic();
  std::string path = (std::filesystem::path(::testing::TempDir()) / "pv-mixdown.wav").string();
  writeMixdown(rec_.played(), bank_, path, 4000);
  Wav wav = readWav(path);
  std::filesystem::remove(path);
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.bits, 16);
  const Pcm& p = wav.pcm;
  EXPECT_EQ(p.frames(), frameAtMs(4000));

  const double beep = bank_.recipe("beep").peak;
  for (double at : {500.0, 1700.0}) {
    SCOPED_TRACE(at);
    EXPECT_NEAR(level(p, kBeep, at + 5, at + 45), beep, 0.1 * beep);
    EXPECT_LT(level(p, kBeep, at - 60, at - 10), 0.01);
    EXPECT_LT(level(p, kBeep, at + 70, at + 120), 0.01);
  }
  // The music at its volume, looping past its 2 s length, silent once stopped.
  const double hum = 0.1 * bank_.recipe("hum").peak;
  EXPECT_NEAR(level(p, kHum, 100, 400), hum, 0.05 * hum);
  EXPECT_NEAR(level(p, kHum, 2100, 2900), hum, 0.05 * hum);
  EXPECT_LT(rmsMs(p, 3001, 4000), 1e-4);
}

TEST_F(Mixdown, StopAllCutsEffectsAndMusicEndsWithItsRepeats) {
  now_ = 0;
  rec_.playMusic("hum", 1, 1.0);  // once: 2 s
  now_ = 2500;
  rec_.play("drone");
  now_ = 2800;
  rec_.stopAll();
  now_ = 3000;
  rec_.play("beep");
  Pcm p = mixdown(rec_.played(), bank_, 3500);
  EXPECT_GT(level(p, kHum, 1000, 1900), 0.3);
  EXPECT_LT(level(p, kHum, 2010, 2400), 0.001);
  EXPECT_GT(level(p, kDrone, 2550, 2750), 0.3);
  EXPECT_LT(level(p, kDrone, 2810, 2990), 0.001);
  EXPECT_GT(level(p, kBeep, 3005, 3045), 0.3);  // started after the stop
}

TEST_F(Mixdown, NewMusicReplacesTheOldAndTheEndCutsEverything) {
  now_ = 0;
  rec_.playMusic("hum", 10, 1.0);
  now_ = 1000;
  rec_.playMusic("drone", 1, 1.0);
  now_ = 1900;
  rec_.play("beep");  // runs past the end of the mixdown
  Pcm p = mixdown(rec_.played(), bank_, 1920);
  EXPECT_EQ(p.frames(), frameAtMs(1920));
  EXPECT_GT(level(p, kHum, 200, 900), 0.3);
  EXPECT_LT(level(p, kHum, 1010, 1800), 0.001);
  EXPECT_GT(level(p, kDrone, 1100, 1800), 0.3);
}

TEST_F(Mixdown, UnwritablePathSaysWhich) {
  std::string path = "/nonexistent-folder/run.wav";
  try {
    writeMixdown(rec_.played(), bank_, path, 100);
    FAIL() << "wrote to " << path;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot write", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace pv::testing
