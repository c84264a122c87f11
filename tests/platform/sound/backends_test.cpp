// The backends: the recorder and the trace see every call with its time; the silent
// fallback when no device opens says so once; the mixer plays music on its own channel.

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

TEST(MixerSound, PlaysEffectsAndMusicOnTheirChannels) {
  // SDL's dummy driver opens a device that plays into nothing at real speed.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  SoundBank bank = smallBank();
  std::ostringstream log;
  std::unique_ptr<Sound> sound = openSound(bank, log);
  EXPECT_EQ(log.str(), "");
  ASSERT_TRUE(dynamic_cast<MixerSound*>(sound.get()));
  EXPECT_TRUE(sound->has("tick"));

  sound->playMusic("tune", 2147483647, 0.3);
  EXPECT_EQ(Mix_Playing(0), 1);      // the channel kept for music
  EXPECT_EQ(Mix_Volume(0, -1), 38);  // 0.3 of 128
  sound->play("tick");
  sound->play("tick");
  sound->play("nosuch");
  EXPECT_EQ(Mix_Playing(-1), 3);
  sound->stopMusic();
  EXPECT_EQ(Mix_Playing(0), 0);
  EXPECT_EQ(Mix_Playing(-1), 2);  // the effects go on
  sound->playMusic("tune", 1, 1.0);
  sound->stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// What a device is handed is the synthesised sound in 16 bits, whether the bank prepared
// it ahead (the window does, on another thread) or synthesises it when asked; once taken,
// the bank holds no copy and a later take synthesises it again.
TEST(DeviceSamples, AreTheSynthesisedSoundIn16BitsPreparedOrNot) {
  const SoundBank reference = smallBank();
  for (bool prepared : {true, false}) {
    SCOPED_TRACE(prepared ? "prepared ahead" : "synthesised when taken");
    SoundBank bank = smallBank();
    if (prepared) bank.prepareDeviceSamples();
    for (const std::string name : {"tick", "tune"}) {
      const std::vector<int16_t> expected = toInt16(reference.pcm(name)->samples);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(bank.takeDeviceSamples(name), expected) << name;
      EXPECT_EQ(bank.takeDeviceSamples(name), expected) << name << ", taken again";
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
  sound->playMusic("tune", 1, 1.0);
  const Mix_Chunk* chunk = Mix_GetChunk(0);  // the music's channel
  ASSERT_NE(chunk, nullptr);
  const std::vector<int16_t> expected = toInt16(smallBank().pcm("tune")->samples);
  ASSERT_EQ(chunk->alen, expected.size() * sizeof(int16_t));
  EXPECT_EQ(std::memcmp(chunk->abuf, expected.data(), chunk->alen), 0);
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
