#pragma once
// What a headless run would have sounded like: each effect mixed in at its time, the
// music looped from its start until stopped (or its repeats run out, or the run ends)
// in one channel, and a stop of all sounds cutting whatever was playing -- as the mixer
// backend does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/pcm.h"
#include "platform/sound/played_sound.h"
#include "platform/sound/sound_bank.h"

namespace pv {

// `endMs` milliseconds of sound; calls at or after the end are not heard.
Pcm mixdown(const std::vector<PlayedSound>& played, const SoundBank& bank, int64_t endMs);

// The same, written to a WAV file. Throws std::runtime_error when it cannot be written.
void writeMixdown(const std::vector<PlayedSound>& played, const SoundBank& bank,
                  const std::string& path, int64_t endMs);

}  // namespace pv
