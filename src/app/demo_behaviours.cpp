/*
 * Each clip here keeps its state in its current frame: scripts halt it on the resting frames, and
 * taps move the door and the lamp between theirs.
 */
#include "app/demo_behaviours.h"

#include "platform/core/engine.h"

namespace pv {
namespace {

class DemoRoot : public Clip {
 public:
  DemoRoot(Engine& e, const ClipClass& c) : Clip(e, c) {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] { stop(); });
  }
};

class DemoDoor : public Clip {
 public:
  DemoDoor(Engine& e, const ClipClass& c) : Clip(e, c) {
    addFrameScript(1, [this] {
      stop();
      on(EventType::Tap, "open", [this](PointerEvent&) {
        // A tap while the door is opening, or once it rests on frame 16, does nothing.
        if (currentFrame() == 1) gotoAndPlay("opening");
      });
    });
    addFrameScript(16, [this] { stop(); });
  }
};

class DemoLamp : public Clip {
 public:
  DemoLamp(Engine& e, const ClipClass& c) : Clip(e, c) {
    addFrameScript(1, [this] {
      stop();
      on(EventType::Tap, "toggle", [this](PointerEvent&) {
        const int next = currentFrame() == 1 ? 2 : 1;
        gotoAndStop(next);
        // The cast is unchecked: a parent, when there is one, must be a Clip whose frames 1 and 2
        // match the lamp's.
        if (auto room = std::static_pointer_cast<Clip>(parentPtr())) room->gotoAndStop(next);
      });
    });
  }
};

}  // namespace

void addDemoBehaviours(Behaviours& behaviours) {
  behaviours.add<DemoRoot>(kDemoRoot);
  behaviours.add<DemoDoor>("DemoDoor");
  behaviours.add<DemoLamp>("DemoLamp");
}

}  // namespace pv
