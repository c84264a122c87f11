#pragma once
// Sound as the game sees it: named effects played once, one looping music track, and
// a switch that silences everything. Backends live in platform/sound.

#include <string>

namespace pv {

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the named effect once from its start. Unknown names are ignored.
  virtual void play(const std::string& name) = 0;
  // Starts the named music, repeated `loops` times (a large number loops "for ever"),
  // at volume 0..1.
  virtual void playMusic(const std::string& name, int loops, double volume) = 0;
  virtual void stopMusic() = 0;
  // Stops every effect and the music.
  virtual void stopAll() = 0;
  virtual bool has(const std::string& name) const = 0;
};

}  // namespace pv
