// The music hook: one channel of samples spread over every channel of the device, looped
// the number of times asked, at its volume, in whatever pieces the device asks for.

#include "platform/sound/music_loop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace pv::testing {
namespace {

const std::vector<double> kTune = {0.25, -0.5, 0.125, 0.75, -0.25};  // exact in both formats

// The tune in the device's sample format, as MusicLoop keeps it.
std::vector<int16_t> encode(const std::vector<double>& tune, uint16_t format) {
  std::vector<int16_t> words(tune.size() * SDL_AUDIO_BITSIZE(format) / 16);
  for (size_t i = 0; i < tune.size(); ++i) {
    if (format == AUDIO_F32SYS) {
      float v = float(tune[i]);
      std::memcpy(reinterpret_cast<char*>(words.data()) + 4 * i, &v, 4);
    } else {
      words[i] = int16_t(tune[i] * 32768);
    }
  }
  return words;
}

// What `frames` frames of the device held after the music was mixed into silence.
std::vector<double> decode(const std::vector<uint8_t>& stream, uint16_t format) {
  std::vector<double> out;
  const size_t bytes = SDL_AUDIO_BITSIZE(format) / 8;
  for (size_t at = 0; at + bytes <= stream.size(); at += bytes) {
    if (format == AUDIO_F32SYS) {
      float v;
      std::memcpy(&v, &stream[at], 4);
      out.push_back(v);
    } else {
      int16_t v;
      std::memcpy(&v, &stream[at], 2);
      out.push_back(v / 32768.0);
    }
  }
  return out;
}

struct Device {
  const char* name;
  uint16_t format;
  int channels;
};

const Device kDevices[] = {{"16-bit stereo", AUDIO_S16SYS, 2},
                           {"16-bit mono", AUDIO_S16SYS, 1},
                           {"float stereo", AUDIO_F32SYS, 2},
                           {"16-bit 5.1", AUDIO_S16SYS, 6}};

class Played {
 public:
  explicit Played(const Device& d) : device_(d), music_(d.format, d.channels) {
    const std::vector<int16_t> words = encode(kTune, d.format);
    music_.add("tune", words, words.size() * sizeof(int16_t));
  }
  MusicLoop& music() { return music_; }
  // The next `frames` frames, asked for `piece` frames at a time, one value a frame
  // (every channel checked to hold the same).
  std::vector<double> next(size_t frames, size_t piece) {
    const size_t frameBytes = size_t(SDL_AUDIO_BITSIZE(device_.format) / 8) * device_.channels;
    std::vector<uint8_t> stream(frames * frameBytes, 0);
    for (size_t at = 0; at < frames; at += piece)
      music_.mixInto(stream.data() + at * frameBytes,
                     int(std::min(piece, frames - at) * frameBytes));
    const std::vector<double> samples = decode(stream, device_.format);
    std::vector<double> out;
    for (size_t f = 0; f < frames; ++f) {
      for (int c = 1; c < device_.channels; ++c)
        EXPECT_EQ(samples[f * device_.channels + c], samples[f * device_.channels])
            << "frame " << f << ", channel " << c;
      out.push_back(samples[f * device_.channels]);
    }
    return out;
  }

 private:
  Device device_;
  MusicLoop music_;
};

TEST(MusicLoop, SpreadsOverEveryChannelAndPlaysItsLoopsInAnyPieces) {
  std::vector<double> expected;
  for (int loop = 0; loop < 2; ++loop) expected.insert(expected.end(), kTune.begin(), kTune.end());
  expected.resize(expected.size() + 3, 0.0);  // then silence
  for (const Device& d : kDevices) {
    for (size_t piece : {size_t(1), size_t(3), expected.size()}) {
      SCOPED_TRACE(std::string(d.name) + ", " + std::to_string(piece) + " frames a call");
      Played played(d);
      played.music().start("tune", 2, 1.0);
      EXPECT_TRUE(played.music().playing());
      EXPECT_EQ(played.next(expected.size(), piece), expected);
      EXPECT_FALSE(played.music().playing());  // its loops have run out
    }
  }
}

TEST(MusicLoop, PlaysAtItsVolumeStopsAndStartsAgainFromTheTop) {
  Played played(kDevices[0]);
  MusicLoop& music = played.music();
  music.start("tune", 2147483647, 0.5);
  EXPECT_EQ(played.next(7, 4),
            (std::vector<double>{0.125, -0.25, 0.0625, 0.375, -0.125, 0.125, -0.25}));
  music.stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(played.next(3, 3), std::vector<double>(3, 0.0));
  music.start("tune", 0, 1.0);  // played once at least
  EXPECT_EQ(played.next(6, 6), (std::vector<double>{0.25, -0.5, 0.125, 0.75, -0.25, 0}));
  music.start("tune", 1, 1.0);
  music.start("nosuch", 1, 1.0);  // stops what played
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(played.next(2, 2), std::vector<double>(2, 0.0));
  EXPECT_TRUE(music.has("tune"));
  EXPECT_FALSE(music.has("nosuch"));
}

}  // namespace
}  // namespace pv::testing
