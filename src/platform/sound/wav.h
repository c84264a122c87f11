#pragma once
// Writes PCM as a 16-bit stereo WAV file (RIFF, little-endian), the form every player reads.

#include <string>

#include "platform/sound/pcm.h"

namespace pv {

// Throws std::runtime_error ("path: cannot write ...") when the file cannot be written.
void writeWav(const Pcm& pcm, const std::string& path);

}  // namespace pv
