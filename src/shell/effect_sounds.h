#pragma once
// The effect sounds every screen plays by name (`playsound`): heard only while the
// player has effect sounds on.

#include <string>

namespace pv {

class Sound;

class EffectSounds {
 public:
  explicit EffectSounds(Sound& sound) : sound_(sound) {}

  void play(const std::string& name);

 private:
  Sound& sound_;
};

}  // namespace pv
