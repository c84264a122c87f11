/*
 * Gives room objects their frame scripts and their way to flags, sound, timers and inventory. The
 * frame-1 script stops the timeline and calls the subclass's `restore`, which can jump to the
 * final look or arm a child. Flags go to the one Gamevar instance; sound and items go through the
 * play screen, looked up at each call, and are dropped when there is none.
 */
#include "rooms/room_object.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "play/play_screen.h"
#include "state/gamevar.h"

namespace pv {

RoomObject::RoomObject(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  // `restore` is called from a frame script because the subclass does not exist yet during this
  // constructor, nor could `weak_from_this` give listeners a live owner.
  addFrameScript(1, [this] {
    stop();
    restore();
  });
}

// Within this layout only the `lockOff` script undoes the lock of frame 2, so `lockOff` must be a
// later frame that the animation reaches. With `lockOff` 20 and `last` 24, input is back four
// frames before the timeline stops.
void RoomObject::animationLayout(int lockOff, int last, Script onFrame2, Script onLast,
                                 Script onLockOff) {
  addFrameScript(2, [onFrame2] {
    Gamevar::instance().enablefalse();
    if (onFrame2) onFrame2();
  });
  addFrameScript(lockOff, [onLockOff] {
    Gamevar::instance().enabletrue();
    if (onLockOff) onLockOff();
  });
  addFrameScript(last, [this, onLast] {
    stop();
    if (onLast) onLast();
  });
}

// While the item is unused the object just stays on frame 1, with nothing armed here.
void RoomObject::restoreUse(int item, int last) {
  if (Gamevar::instance().get(Family::Used, item)) gotoAndStop(last);
}

bool RoomObject::flag(Flag flag) {
  return Gamevar::instance().get(flag);
}

void RoomObject::save(Flag flag, bool value) {
  Gamevar::instance().save(flag, value);
}

bool RoomObject::flag(std::string_view name) {
  return Gamevar::instance().get(name);
}

void RoomObject::save(std::string_view name, bool value) {
  Gamevar::instance().save(name, value);
}

void RoomObject::playsound(const std::string& name) {
  if (PlayScreen* play = links().play) play->playsound(name);
}

void RoomObject::listen(EventType type, DisplayObject& target, const std::string& key,
                        std::function<void()> fn) {
  target.on(type, key, weak_from_this(), [fn](PointerEvent&) { fn(); });
}

void RoomObject::restoreOrArm(bool done, int last, const std::string& part, EventType type,
                              const std::string& key, std::function<void()> fn) {
  if (done) {
    gotoAndStop(last);
    return;
  }
  // The part is one of the class's children on frame 1, which the start-up check requires.
  if (auto target = requiredChild(*this, part)) {
    target->setButtonMode(true);
    setTapPart(target);  // every part of the object takes the tap its part takes
    listen(type, *target, key, std::move(fn));
  }
}

void RoomObject::onTap(DisplayObject& target, const std::string& key, std::function<void()> fn) {
  listen(EventType::Tap, target, key, std::move(fn));
}

void RoomObject::onPress(DisplayObject& target, const std::string& key, std::function<void()> fn) {
  listen(EventType::Press, target, key, std::move(fn));
}

void RoomObject::after(int ms, std::function<void()> fn) {
  // The timer belongs to the engine and can outlast the object, so `fn` is skipped if the object
  // is gone. `alive` holds the object until `fn` returns, which lets `fn` use a plain `this`.
  engine().timers().after(ms, [weak = weak_from_this(), fn] {
    if (auto alive = weak.lock()) fn();
  });
}

void RoomObject::giveItem(int item) {
  if (PlayScreen* play = links().play) play->giveItem(item);
}

void RoomObject::removeItem(int item) {
  const std::string icon = "i" + std::to_string(item);
  if (PlayScreen* play = links().play) play->removeItem(icon);
}

}  // namespace pv
