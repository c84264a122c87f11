#pragma once
// A stage listener that lives no longer than its owner: once the owner is gone or off the
// stage, the next event removes the listener instead of reaching the owner. The play
// screen's release and pointer-leave handlers listen on the stage, which outlives every
// screen, so a screen left by any way at all (not only by `removel`) leaves no handler
// behind that could call into it.

#include <memory>
#include <string>

#include "platform/core/display_object.h"

namespace pv {

template <class Owner>
void listenOnStage(Stage& stage, EventType type, const std::string& key,
                   const std::shared_ptr<Owner>& owner, void (Owner::*handler)(PointerEvent&)) {
  auto id = std::make_shared<ListenerId>(0);
  std::weak_ptr<Owner> weak = owner;
  Stage* on = &stage;  // the stage holds the listener, so it outlives it
  *id = stage.on(type, key, [weak, handler, id, on](PointerEvent& e) {
    auto self = weak.lock();
    if (!self || !self->onStage()) {
      on->off(*id);
      return;
    }
    (self.get()->*handler)(e);
  });
}

}  // namespace pv
