#pragma once
// The game's sound backend: the mixer when an audio device opens, otherwise a silent one,
// after one line on `log` saying the game runs without sound.

#include <iostream>
#include <memory>

#include "platform/core/sound.h"
#include "platform/sound/sound_bank.h"

namespace pv {

std::unique_ptr<Sound> openSound(SoundBank& bank, std::ostream& log = std::cerr);

}  // namespace pv
