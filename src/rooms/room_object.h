#pragma once
// The base of every room object: the rules all of them follow, written once.
//  - Fresh on every visit, first-frame restore: frame 1 stops the timeline and puts the
//    object into the look its flags describe (`restore`); an object never plays by itself.
//  - Write-through: a change of progress sets the flag and its store key in one step.
//  - The animation layout: input lock on at frame 2, off at the lock-off frame, stop at
//    the last frame, which is also the frame the restore jumps to.
//  - Sounds by name, through the play screen (silent while effect sounds are off).
//  - Listeners the object puts on its children are owned by it and go away with it.

#include <functional>
#include <string>
#include <string_view>

#include <string>
#include <vector>

#include "platform/core/clip.h"
#include "rooms/room_links.h"
#include "state/flag_table.h"

namespace pv {

class RoomObject : public Clip {
 public:
  RoomObject(Engine& engine, const ClipClass& cls);

 protected:
  // The look of the flags; runs on frame 1 after the timeline has stopped. Writes no flag.
  virtual void restore() = 0;

  // Frame 2 turns the input lock on and then runs `onFrame2`; `lockOff` turns it off and
  // then runs `onLockOff`; `last` stops the timeline and then runs `onLast`.
  void animationLayout(int lockOff, int last, Script onFrame2 = nullptr, Script onLast = nullptr,
                       Script onLockOff = nullptr);

  // A use target's restore: its last frame once item N has been used on it (flag hN).
  void restoreUse(int item, int last);

  static bool flag(Flag flag);
  static bool flag(std::string_view name);
  // Sets the flag and writes its save-store key (write-through).
  static void save(Flag flag, bool value);
  static void save(std::string_view name, bool value);

  void playsound(const std::string& name);
  RoomLinks links() { return linksOf(*this); }

  // The restore of an object changed for good once `done`: it rests on its last frame,
  // or else its child `part` is marked as a button and runs `fn` on a tap or a press.
  void restoreOrArm(bool done, int last, const std::string& part, EventType type,
                    const std::string& key, std::function<void()> fn);

  // A tap (or a press) on `target`, this object's child, runs `fn` while this object lives.
  void onTap(DisplayObject& target, const std::string& key, std::function<void()> fn);
  void onPress(DisplayObject& target, const std::string& key, std::function<void()> fn);
  // `fn` runs after `ms` milliseconds if this object still lives then.
  void after(int ms, std::function<void()> fn);

  // The inventory of the play screen: item N given with its fly-in, icon "i"N removed.
  void giveItem(int item);
  void removeItem(int item);

 private:
  void listen(EventType type, DisplayObject& target, const std::string& key,
              std::function<void()> fn);
};

}  // namespace pv
