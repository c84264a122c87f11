#pragma once
// One call that reached a sound backend, with its time: what a headless run heard.

#include <cstdint>
#include <string>

namespace pv {

struct PlayedSound {
  enum class Op { Effect, MusicStart, MusicStop, StopAll };
  int64_t ms = 0;
  Op op = Op::Effect;
  std::string name;  // effects and music starts
  int loops = 1;     // music starts
  double volume = 1;

  bool operator==(const PlayedSound& o) const {
    return ms == o.ms && op == o.op && name == o.name && loops == o.loops && volume == o.volume;
  }
};

}  // namespace pv
