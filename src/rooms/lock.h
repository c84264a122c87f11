#pragma once
// Locks: a tap on the child `m` opens the lock for good (flag winNclick). Click locks
// play their opening without a script and come to rest on their last frame through the
// frame-1 restore; animated locks hold the input lock while they open; each lock of the
// four-lock set moves the set's container on to its frame 2 when it is the last of the
// four to open. A lock opened in a close-up also has a view in its room (`LockView`),
// which shows it shut or open as its flag says.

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
// Is `flag` a lock's flag (winNclick)?
bool isLockFlag(const std::string& flag);

RoomClass roomClassOf(const LockRow& row);

const std::vector<LockRow>& lockRows();

class Lock : public RoomObject {
 public:
  Lock(Engine& engine, const ClipClass& cls, const LockRow& row);

  void puzfun();
  // A short shake of a shut lock, swelling a little, to show that it is what keeps its
  // box shut. An open or opening lock, or one already shaking, does nothing.
  void refuse();
  std::string flagName() const { return lockFlag(row_.win); }

  static constexpr int kShakeSteps = 15, kShakeStepMs = 33;

 private:
  void restore() override;
  void shakeStep(int run, int step);
  void stopShaking();

  const LockRow& row_;
  bool shaking_ = false;
  int shakeRun_ = 0;  // the steps of an earlier shake that was stopped do nothing
  double restRotation_ = 0, restScaleX_ = 1, restScaleY_ = 1;
};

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
