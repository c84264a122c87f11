/*
 * Turns calls into PlayedSound entries and appends them to one list in call order, dropping plays
 * of unknown names.
 */
#include "platform/sound/recording_sound.h"

namespace pv {

void RecordingSound::play(const std::string& name) {
  if (has(name)) record(PlayedSound::Op::Effect, name);
}

void RecordingSound::playMusic(const std::string& name, int loops, double volume) {
  if (has(name)) record(PlayedSound::Op::MusicStart, name, loops, volume);
}

// Listed even when no music is playing.
void RecordingSound::stopMusic() {
  record(PlayedSound::Op::MusicStop);
}

void RecordingSound::stopAll() {
  record(PlayedSound::Op::StopAll);
}

void RecordingSound::record(PlayedSound::Op op, const std::string& name, int loops, double volume) {
  // Without a clock the entry's time is 0.
  played_.push_back(PlayedSound{clock_ ? clock_() : 0, op, name, loops, volume});
}

}  // namespace pv
