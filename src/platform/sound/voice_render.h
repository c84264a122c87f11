#pragma once
// Renders one voice (one struck note or noise burst, repeats already expanded) as mono
// samples: source -> pitch sweep and vibrato -> filter -> tremolo -> envelope -> gain.

#include <cstdint>
#include <vector>

#include "platform/sound/recipe.h"

namespace pv {

// Samples the voice lasts at `rate`, its release included.
size_t voiceFrames(const Voice& v, int rate);

// Replaces `out` with the voice's samples; `seed` drives its noise.
void renderVoice(const Voice& v, uint64_t seed, int rate, std::vector<float>& out);

}  // namespace pv
