#pragma once
// The backend when no audio device opens: knows the names, plays nothing.

#include <set>
#include <string>

#include "platform/core/sound.h"

namespace pv {

class SilentSound : public Sound {
 public:
  explicit SilentSound(std::set<std::string> names) : names_(std::move(names)) {}

  void play(const std::string&) override {}
  void playMusic(const std::string&, int, double) override {}
  void stopMusic() override {}
  void stopAll() override {}
  bool has(const std::string& name) const override { return names_.count(name) > 0; }

 private:
  std::set<std::string> names_;
};

}  // namespace pv
