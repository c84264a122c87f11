#pragma once
// The play screen's background music and its mute button `mute`: the loop starts with the
// play page at volume 0.3 (`sval`, kept as `gsoundval`), and each press on the button
// stops every sound or starts the loop again (`pressf`). `bgsoundon` says which.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace pv {

class Clip;
class Sound;

class Music {
 public:
  static constexpr int kLoops = 2147483647;

  explicit Music(Sound& sound) : sound_(sound) {}

  // The play page opens: the loop plays and the button, if any, shows "on" and takes presses.
  void start();
  // A press on the mute button: off when on, on when off; the button shows which.
  void toggle(Clip* button);
  // Teardown: every sound stops.
  void stopAll();

  bool on() const { return bgsoundon_; }

 private:
  void playLoop();

  Sound& sound_;
  bool bgsoundon_ = false;
  double sval_ = 0.3;
  std::string gsound_ = "sound1_bgm__3";
  double gsoundval_ = 0.3;
};

}  // namespace pv
