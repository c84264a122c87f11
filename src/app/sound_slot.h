#pragma once
// The window's sound backend arrives after the first picture (synthesising and opening
// the mixer takes longer than showing the screen); until then calls are dropped, which
// is silent by design: nothing plays during the first moments of the intro.

#include <memory>

#include "platform/core/sound.h"

namespace pv {

class SoundSlot : public Sound {
 public:
  void fill(std::unique_ptr<Sound> backend) { inner_ = std::move(backend); }
  bool filled() const { return inner_ != nullptr; }

  void play(const std::string& name) override {
    if (inner_) inner_->play(name);
  }
  void playMusic(const std::string& name, int loops, double volume) override {
    if (inner_) inner_->playMusic(name, loops, volume);
  }
  void stopMusic() override {
    if (inner_) inner_->stopMusic();
  }
  void stopAll() override {
    if (inner_) inner_->stopAll();
  }
  bool has(const std::string& name) const override { return inner_ && inner_->has(name); }

 private:
  std::unique_ptr<Sound> inner_;
};

}  // namespace pv
