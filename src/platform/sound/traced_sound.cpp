/*
 * Each call emits its trace event before it reaches the wrapped backend, so the trace keeps call
 * order and includes names the backend does not know.
 */
#include "platform/sound/traced_sound.h"

namespace pv {

void TracedSound::play(const std::string& name) {
  trace_.emit("sound", {{"name", name}});
  inner_.play(name);
}

void TracedSound::playMusic(const std::string& name, int loops, double volume) {
  trace_.emit("music", {{"op", "start"}});
  inner_.playMusic(name, loops, volume);
}

void TracedSound::stopMusic() {
  trace_.emit("music", {{"op", "stop"}});
  inner_.stopMusic();
}

void TracedSound::stopAll() {
  trace_.emit("stop_sounds");
  inner_.stopAll();
}

}  // namespace pv
