#pragma once
// Locks: a tap on the child `m` opens the lock for good (flag winNclick). Click locks
// play their opening without a script and come to rest on their last frame through the
// frame-1 restore; animated locks hold the input lock while they open; each lock of the
// four-lock set moves the set's container on to its frame 2 when it is the last of the
// four to open. A lock opened in a close-up also has a view in its room (`LockView`),
// which shows it shut or open as its flag says. A press on a box whose panel waits for a
// shut lock opens that lock too (`openLock`).

#include <string>
#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

enum class LockKind { Click, FourSet, Animated };

struct LockRow {
  const char* className;
  int win;  // N: flag winNclick
  LockKind kind;
  int lockOff;  // animated and four-lock set; 0 for a click lock
  int last;
};

// The flag of lock N: winNclick.
std::string lockFlag(int win);

RoomClass roomClassOf(const LockRow& row);

const std::vector<LockRow>& lockRows();

class Lock : public RoomObject {
 public:
  Lock(Engine& engine, const ClipClass& cls, const LockRow& row);

  void puzfun();
  std::string flagName() const { return lockFlag(row_.win); }

 private:
  void restore() override;

  const LockRow& row_;
};

// The shut lock of flag `flag` shown under `under` opens, as a tap on it does. A lock that
// is not there is a fault of the content (std::logic_error): the level keeps every lock a
// box waits for in the box's room.
void openLock(DisplayObject* under, const std::string& flag);

// A room's own picture of a lock that the player opens in a close-up: frame 1 while the
// lock is shut, frame 2 once it is open, so the room shows what the close-up did.
struct LockViewRow {
  const char* className;
  int win;  // the lock's flag winNclick
};

RoomClass roomClassOf(const LockViewRow& row);

const std::vector<LockViewRow>& lockViewRows();

class LockView : public RoomObject {
 public:
  LockView(Engine& engine, const ClipClass& cls, const LockViewRow& row);

 private:
  void restore() override;

  const LockViewRow& row_;
};

// The container of the four-lock set: frame 1 while any of its locks is shut, frame 2
// once all four are open (moved there by the last lock, restored there later).
class FourLockSet : public RoomObject {
 public:
  FourLockSet(Engine& engine, const ClipClass& cls);

  static bool allOpen();
  static RoomClass roomClass(const std::string& className);

 private:
  void restore() override;
};

}  // namespace pv
