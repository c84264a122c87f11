#pragma once
// Pointer events: what a listener receives while an event bubbles from its target
// through the target's ancestors to the stage.

#include <functional>
#include <memory>

#include "platform/core/geometry.h"

namespace pv {

class DisplayObject;

enum class EventType { Press, Release, Tap, Move, Over, Out, Leave };

const char* eventName(EventType type);

struct PointerEvent {
  EventType type = EventType::Tap;
  std::shared_ptr<DisplayObject> target;         // where the event started
  std::shared_ptr<DisplayObject> currentTarget;  // whose listener runs now
  Point stage;                                   // pointer in stage coordinates
  bool stopped = false;

  void stopPropagation() { stopped = true; }
};

using EventHandler = std::function<void(PointerEvent&)>;
using ListenerId = unsigned long;

}  // namespace pv
