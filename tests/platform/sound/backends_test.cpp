// The backends: the recorder and the trace see every call with its time; the silent
// fallback when no device opens says so once; the mixer plays effects on its channels
// and the music through its music hook, in one channel.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

#include "platform/core/trace.h"
#include "platform/sound/mixer_sound.h"
#include "platform/sound/open_sound.h"
#include "platform/sound/recipe_reader.h"
#include "platform/sound/recording_sound.h"
#include "platform/sound/traced_sound.h"

namespace pv::testing {
namespace {

using Op = PlayedSound::Op;

SoundBank smallBank() {
  SoundBank bank;
  bank.add(readRecipe(R"({ "voices": [ { "wave": "sine", "dur": 0.05 } ] })", "tick.json", "tick"));
  bank.add(readRecipe(R"({ "tempo": 120, "bars": 1, "tracks": [
      { "instrument": { "wave": "triangle", "freq": 220 }, "notes": "x/4" } ] })",
                      "tune.json", "tune"));
  return bank;
}

TEST(RecordingSound, ListsKnownCallsWithTheirTimes) {
  int64_t now = 0;
  RecordingSound rec({"tick", "tune"}, [&] { return now; });
  now = 10;
  rec.playMusic("tune", 2147483647, 0.3);
  now = 25;
  rec.play("tick");
  rec.play("nosuch");  // ignored, as the real backend ignores it
  now = 40;
  rec.stopMusic();
  now = 55;
  rec.stopAll();
  EXPECT_TRUE(rec.has("tick"));
  EXPECT_FALSE(rec.has("nosuch"));
  std::vector<PlayedSound> expected = {{10, Op::MusicStart, "tune", 2147483647, 0.3},
                                       {25, Op::Effect, "tick", 1, 1},
                                       {40, Op::MusicStop, "", 1, 1},
                                       {55, Op::StopAll, "", 1, 1}};
  EXPECT_EQ(rec.played(), expected);
}

TEST(TracedSound, EveryCallReachesTheTraceAndTheBackend) {
  int64_t now = 0;
  std::ostringstream out;
  Trace trace(&out, [&] { return now; });
  RecordingSound rec({"objhit", "sound1_bgm__3"}, [&] { return now; });
  TracedSound sound(rec, trace);
  now = 5;
  sound.play("objhit");
  now = 6;
  sound.playMusic("sound1_bgm__3", 2147483647, 0.3);
  now = 7;
  sound.stopMusic();
  now = 8;
  sound.stopAll();
  EXPECT_EQ(out.str(),
            "{\"t\":5,\"ev\":\"sound\",\"name\":\"objhit\"}\n"
            "{\"t\":6,\"ev\":\"music\",\"op\":\"start\"}\n"
            "{\"t\":7,\"ev\":\"music\",\"op\":\"stop\"}\n"
            "{\"t\":8,\"ev\":\"stop_sounds\"}\n");
  ASSERT_EQ(rec.played().size(), 4u);
  EXPECT_EQ(rec.played()[1].name, "sound1_bgm__3");
  EXPECT_TRUE(sound.has("objhit"));
  EXPECT_FALSE(sound.has("Button"));
}

TEST(OpenSound, WithoutADeviceRunsSilentlyAndSaysSoOnce) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
  SoundBank bank = smallBank();
  std::ostringstream log;
  std::unique_ptr<Sound> sound = openSound(bank, log);
  ASSERT_NE(sound, nullptr);
  sound->play("tick");
  sound->playMusic("tune", 3, 0.5);
  sound->play("nosuch");
  sound->stopMusic();
  sound->stopAll();
  EXPECT_TRUE(sound->has("tick"));
  EXPECT_TRUE(sound->has("tune"));
  EXPECT_FALSE(sound->has("nosuch"));
  std::string text = log.str();
  EXPECT_NE(text.find("without sound"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_EQ(text.back(), '\n');
}

TEST(MixerSound, PlaysEffectsOnChannelsAndMusicBesideThem) {
  // SDL's dummy driver opens a device that plays into nothing at real speed.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  SoundBank bank = smallBank();
  std::ostringstream log;
  std::unique_ptr<Sound> sound = openSound(bank, log);
  EXPECT_EQ(log.str(), "");
  auto* mixer = dynamic_cast<MixerSound*>(sound.get());
  ASSERT_TRUE(mixer);
  EXPECT_TRUE(sound->has("tick"));
  EXPECT_TRUE(sound->has("tune"));

  sound->playMusic("tune", 2147483647, 0.3);
  EXPECT_TRUE(mixer->musicPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);  // no channel taken by the music
  sound->play("tick");
  sound->play("tick");
  sound->play("nosuch");
  EXPECT_EQ(Mix_Playing(-1), 2);
  sound->stopMusic();
  EXPECT_FALSE(mixer->musicPlaying());
  EXPECT_EQ(Mix_Playing(-1), 2);  // the effects go on
  sound->playMusic("tune", 1, 1.0);
  sound->stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_FALSE(mixer->musicPlaying());
  sound->playMusic("tick", 1, 1.0);  // an effect is not music
  EXPECT_FALSE(mixer->musicPlaying());
}

// What a device is handed is the synthesised sound in 16 bits, an effect in stereo and
// the music folded into one channel, whether the bank prepared it ahead (the window does,
// on another thread) or synthesises it when asked; once taken, the bank holds no copy and
// a later take synthesises it again.
TEST(DeviceSamples, AreTheSynthesisedSoundIn16BitsPreparedOrNot) {
  const SoundBank reference = smallBank();
  struct Case {
    const char* name;
    int channels;
  };
  for (bool prepared : {true, false}) {
    SCOPED_TRACE(prepared ? "prepared ahead" : "synthesised when taken");
    SoundBank bank = smallBank();
    if (prepared) bank.prepareDeviceSamples();
    for (const Case& c : {Case{"tick", 2}, Case{"tune", 1}}) {
      const std::vector<float>& stereo = reference.pcm(c.name)->samples;
      const std::vector<int16_t> expected = c.channels == 2 ? toInt16(stereo) : toInt16Mono(stereo);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(bank.deviceChannels(c.name), c.channels) << c.name;
      EXPECT_EQ(bank.takeDeviceSamples(c.name), expected) << c.name;
      EXPECT_EQ(bank.takeDeviceSamples(c.name), expected) << c.name << ", taken again";
    }
    EXPECT_TRUE(bank.takeDeviceSamples("nosuch").empty());
  }
}

TEST(MixerSound, PlaysExactlyTheSamplesTheBankSynthesised) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  SoundBank bank = smallBank();
  bank.prepareDeviceSamples();
  std::string error;
  auto sound = MixerSound::open(bank, error);
  ASSERT_NE(sound, nullptr) << error;
  sound->play("tick");
  const Mix_Chunk* chunk = Mix_GetChunk(0);  // the first free channel
  ASSERT_NE(chunk, nullptr);
  const std::vector<int16_t> expected = toInt16(smallBank().pcm("tick")->samples);
  ASSERT_EQ(chunk->alen, expected.size() * sizeof(int16_t));
  EXPECT_EQ(std::memcmp(chunk->abuf, expected.data(), chunk->alen), 0);
}

TEST(MixerSound, TheDeviceItselfPlaysTheMusicThrough) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  SoundBank bank;
  bank.add(readRecipe(R"({ "tempo": 400, "beatsPerBar": 2, "bars": 1, "tracks": [
      { "instrument": { "wave": "sine", "freq": 220 }, "notes": "x/2" } ] })",
                      "blip.json", "blip"));  // 0.3 s
  std::string error;
  auto sound = MixerSound::open(bank, error);
  ASSERT_NE(sound, nullptr) << error;
  sound->playMusic("blip", 2, 1.0);
  // The dummy device takes samples at real speed: the music ends once the mixer's own
  // thread has played both loops through the hook.
  const Uint64 start = SDL_GetTicks64();
  while (sound->musicPlaying() && SDL_GetTicks64() - start < 5000) SDL_Delay(10);
  EXPECT_FALSE(sound->musicPlaying());
  EXPECT_GE(SDL_GetTicks64() - start, 500u);
}

TEST(MixerSound, OpensAgainAfterClosing) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  SoundBank bank = smallBank();
  for (int i = 0; i < 2; ++i) {
    std::string error;
    auto sound = MixerSound::open(bank, error);
    ASSERT_NE(sound, nullptr) << error;
    sound->play("tick");
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // closed with the last one
}

}  // namespace
}  // namespace pv::testing
