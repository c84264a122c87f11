/*
 * Ties library clip names to the classes that run them, so that clips of those names get their
 * behaviour.
 */
#include "play/register_play.h"

#include "platform/core/engine.h"
#include "play/fly_in_copy.h"
#include "play/hint_button.h"
#include "play/inspect_window.h"
#include "play/nav_arrow.h"
#include "play/play_screen.h"

namespace pv {

void registerPlay(Behaviours& behaviours, const PlayServices& services) {
  // A factory is needed because this constructor also takes the services. The captured copy holds
  // references, so the sound and the store must outlive it.
  behaviours.add("game_41", [services](Engine& e, const ClipClass& c) {
    return std::make_shared<PlayScreen>(e, c, services);
  });
  behaviours.add<FlyInCopy>("tweenMc");
  behaviours.add<InspectWindow>("InspectWindow");
  behaviours.add<HintButton>("HintButton");
  behaviours.add<HintCard>("HintCard");
  for (const char* arrow : {"ArrowLeft", "ArrowRight", "BackButton"})
    behaviours.add<NavArrow>(arrow);
}

}  // namespace pv
