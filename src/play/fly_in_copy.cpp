/*
 * Leaves stopping and mouse blocking to a frame 1 script, not construction.
 */
#include "play/fly_in_copy.h"

namespace pv {

FlyInCopy::FlyInCopy(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    stop();
    setMouseEnabled(false);
    setMouseChildren(false);
  });
}

}  // namespace pv
