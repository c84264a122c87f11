#include "rooms/room_object.h"

#include "shell/admob_example.h"
#include "state/gamevar.h"

namespace pv {

RoomObject::RoomObject(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    stop();
    restore();
  });
}

void RoomObject::animationLayout(int lockOff, int last, Script onFrame2) {
  addFrameScript(2, [onFrame2] {
    Gamevar::instance().enablefalse();
    if (onFrame2) onFrame2();
  });
  addFrameScript(lockOff, [] { Gamevar::instance().enabletrue(); });
  addFrameScript(last, [this] { stop(); });
}

void RoomObject::restoreUse(int item, int last) {
  if (Gamevar::instance().get(Family::Used, item)) gotoAndStop(last);
}

bool RoomObject::flag(std::string_view name) {
  return Gamevar::instance().get(name);
}

void RoomObject::save(std::string_view name, bool value) {
  Gamevar::instance().save(name, value);
}

void RoomObject::playsound(const std::string& name) {
  if (AdMobExample* root = links().root) root->playsound(name);
}

void RoomObject::onTap(DisplayObject& target, const std::string& key, std::function<void()> fn) {
  target.on(EventType::Tap, key, weak_from_this(), [fn](PointerEvent&) { fn(); });
}

}  // namespace pv
