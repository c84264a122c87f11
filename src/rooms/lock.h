#pragma once
// Locks: a tap on the child `m` opens the lock for good (flag winNclick). Click locks
// play their opening without a script and come to rest on their last frame through the
// frame-1 restore; animated locks hold the input lock while they open; each lock of the
// four-lock set moves the set's container on to its frame 2 when it is the last of the
// four to open.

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

RoomClass roomClassOf(const LockRow& row);

const std::vector<LockRow>& lockRows();

class Lock : public RoomObject {
 public:
  Lock(Engine& engine, const ClipClass& cls, const LockRow& row);

  void puzfun();

 private:
  void restore() override;
  std::string flagName() const { return "win" + std::to_string(row_.win) + "click"; }

  const LockRow& row_;
};

// The container of the four-lock set: frame 1 while any of its locks is shut, frame 2
// once all four are open (moved there by the last lock, restored there later).
class FourLockSet : public RoomObject {
 public:
  FourLockSet(Engine& engine, const ClipClass& cls);

  static const char* const kClassName;
  static bool allOpen();
  static RoomClass roomClass();

 private:
  void restore() override;
};

}  // namespace pv
