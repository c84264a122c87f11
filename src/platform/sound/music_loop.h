#pragma once
// The music as the device hears it: one channel of samples in the device's own format,
// spread over every channel of the device at the music's volume, and looped. One channel
// halves the memory of the game's longest sound (an instrument's pan is heard in the
// effects only). The mixer's audio thread calls mixInto; the rest is called from the
// event thread.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pv {

class MusicLoop {
 public:
  // `format` (an SDL audio format) and `channels` as the device was opened.
  MusicLoop(uint16_t format, int channels);

  // Keeps `samples` as the music `name`: one channel in the device's format, held in
  // their first `bytes` bytes (the words only hold them, as a Mix_Chunk's do).
  void add(const std::string& name, std::vector<int16_t> samples, size_t bytes);
  bool has(const std::string& name) const { return tunes_.count(name) > 0; }

  // Plays `name` from its start, `loops` times over (at least once), at `volume` 0..1;
  // whatever music played stops. An unknown name only stops it.
  void start(const std::string& name, int loops, double volume);
  void stop();
  bool playing() const;

  // Adds the music's next `len` bytes of device frames to `stream`.
  void mixInto(uint8_t* stream, int len);

 private:
  // The common device, 16-bit samples, mixed straight into the stream.
  void spreadS16(const int16_t* from, size_t frames, int16_t* to) const;

  const uint16_t format_;
  const int channels_;
  const int sampleBytes_;
  struct Tune {
    std::vector<int16_t> samples;
    size_t bytes = 0;  // whole samples only
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(samples.data()); }
  };
  std::map<std::string, Tune> tunes_;

  mutable std::mutex mutex_;     // the state below, shared with the audio thread
  const Tune* tune_ = nullptr;   // playing, or nullptr
  size_t at_ = 0;                // byte of the tune to play next
  int loopsLeft_ = 0;            // plays still to come, the current one too
  int volume_ = 0;               // 0..SDL_MIX_MAXVOLUME
  std::vector<uint8_t> spread_;  // the tune's part over all channels, other formats
};

}  // namespace pv
