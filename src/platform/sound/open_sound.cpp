/*
 * Tries the mixer first and falls back to a silent backend given the bank's names, so the caller
 * gets a backend either way.
 */
#include "platform/sound/open_sound.h"

#include "platform/sound/mixer_sound.h"
#include "platform/sound/silent_sound.h"

namespace pv {

std::unique_ptr<Sound> openSound(SoundBank& bank, std::ostream& log) {
  std::string error;
  if (auto mixer = MixerSound::open(bank, error)) return mixer;
  log << "plumvale: no audio device (" << error << "); playing without sound\n";
  return std::make_unique<SilentSound>(bank.names());
}

}  // namespace pv
