#pragma once
// Wraps any backend and reports every call to the run's trace:
// {"ev":"sound","name":..}, {"ev":"music","op":"start"|"stop"}, {"ev":"stop_sounds"}.

#include "platform/core/sound.h"
#include "platform/core/trace.h"

namespace pv {

class TracedSound : public Sound {
 public:
  // Both must outlive this object.
  TracedSound(Sound& inner, Trace& trace) : inner_(inner), trace_(trace) {}

  void play(const std::string& name) override;
  void playMusic(const std::string& name, int loops, double volume) override;
  void stopMusic() override;
  void stopAll() override;
  bool has(const std::string& name) const override { return inner_.has(name); }

 private:
  Sound& inner_;
  Trace& trace_;
};

}  // namespace pv
