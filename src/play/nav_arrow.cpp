/*
 * Frame 1 sets the resting alpha and hooks four pointer events, paired so that over or press
 * lights the arrow and out or release dims it.
 */
#include "play/nav_arrow.h"

namespace pv {

NavArrow::NavArrow(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    setAlpha(kRestAlpha);
    auto lit = [this](PointerEvent&) { setAlpha(1); };
    auto rest = [this](PointerEvent&) { setAlpha(kRestAlpha); };
    on(EventType::Over, "lit", lit);
    on(EventType::Press, "lit", lit);
    on(EventType::Out, "rest", rest);
    on(EventType::Release, "rest", rest);
  });
}

}  // namespace pv
