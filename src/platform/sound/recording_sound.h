#pragma once
// The headless backend: plays nothing, lists every call with the run's time, so tests
// can check what was heard and --mixdown can render it.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/sound.h"
#include "platform/sound/played_sound.h"

namespace pv {

class RecordingSound : public Sound {
 public:
  using Clock = std::function<int64_t()>;  // milliseconds since start

  RecordingSound(std::set<std::string> names, Clock clock)
      : names_(std::move(names)), clock_(std::move(clock)) {}

  // Unknown names are ignored, as a real backend does, and so not listed.
  void play(const std::string& name) override;
  void playMusic(const std::string& name, int loops, double volume) override;
  void stopMusic() override;
  void stopAll() override;
  bool has(const std::string& name) const override { return names_.count(name) > 0; }

  const std::vector<PlayedSound>& played() const { return played_; }

 private:
  void record(PlayedSound::Op op, const std::string& name = "", int loops = 1, double volume = 1);

  std::set<std::string> names_;
  Clock clock_;
  std::vector<PlayedSound> played_;
};

}  // namespace pv
