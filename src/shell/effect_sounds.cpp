/*
 * Passes a name on to Sound only if effctsound is set at that moment.
 */
#include "shell/effect_sounds.h"

#include "platform/core/sound.h"
#include "state/gamevar.h"

namespace pv {

void EffectSounds::play(const std::string& name) {
  if (Gamevar::instance().effctsound) sound_.play(name);
}

}  // namespace pv
