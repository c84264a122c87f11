/*
 * Opens locks and keeps other pictures of them in step through one saved flag for each lock. Lock
 * writes the flag when tapped or when openLock() finds it in the display tree; LockView and
 * FourLockSet read it when they are restored. A lock of the set also moves its parent container on
 * at the end of its own opening, since that container is already on show.
 */
#include "rooms/lock.h"
#include "state/flag_table.h"

#include <stdexcept>

#include "platform/core/fault.h"
#include "state/gamevar.h"

namespace pv {

std::string lockFlag(int win) {
  return FlagTable::get().known(Family::Lock, win).name();
}

Lock::Lock(Engine& engine, const ClipClass& cls, const LockRow& row)
    : RoomObject(engine, cls), row_(row) {
  switch (row.kind) {
    case LockKind::Click:
      break;  // no script after frame 1: the restore stops it on its last frame
    case LockKind::Animated:
      animationLayout(row.lockOff, row.last);
      break;
    case LockKind::FourSet:
      // The lock-off frame is reached only at the end of an opening, so the container
      // moves on once.
      animationLayout(row.lockOff, row.last, nullptr, nullptr, [this] {
        // A lock of the set placed outside its container has none to move on.
        if (FourLockSet::allOpen())
          if (auto* set = dynamic_cast<FourLockSet*>(parent())) set->gotoAndStop(2);
      });
      break;
  }
}

void Lock::restore() {
  restoreOrArm(flag(flagName()), row_.last, "m", EventType::Tap, "puzfun", [this] { puzfun(); });
}

void Lock::puzfun() {
  // Saved before the animation starts: the end of a four-set opening calls allOpen(), which must
  // already count this lock.
  save(flagName(), true);
  playsound("lockopensound");
  if (auto m = requiredChild(*this, "m")) {
    // Without this a second tap during the opening would start it again from frame 2.
    m->off(EventType::Tap, "puzfun");
    m->setButtonMode(false);
  }
  gotoAndPlay(2);
}

namespace {

// Depth first, the object itself before its children; the match is on the flag, not on an instance
// name, and the first one found wins.
Lock* lockUnder(DisplayObject& object, const std::string& flag) {
  if (auto* lock = dynamic_cast<Lock*>(&object); lock && lock->flagName() == flag) return lock;
  for (const auto& c : object.children())
    if (Lock* found = lockUnder(*c, flag)) return found;
  return nullptr;
}

}  // namespace

// A null `under` ends in the same exception as a lock that is not found. puzfun() does not test
// the flag, so the caller must know that the lock is still shut.
void openLock(DisplayObject* under, const std::string& flag) {
  Lock* lock = under ? lockUnder(*under, flag) : nullptr;
  if (!lock) throw std::logic_error("the lock " + flag + " is not in the room of its box");
  lock->puzfun();
}

RoomClass roomClassOf(const LockRow& row) {
  return {row.className,
          "lock",
          row.last,
          {{"m", 1, 1}},
          {lockFlag(row.win)},
          [&row](Engine& e, const ClipClass& c) { return std::make_shared<Lock>(e, c, row); }};
}

// ---- a lock's view in its room ----

LockView::LockView(Engine& engine, const ClipClass& cls, const LockViewRow& row)
    : RoomObject(engine, cls), row_(row) {}

// The flag is read only here, so a shut lock leaves the view on the frame it is on.
void LockView::restore() {
  if (flag(lockFlag(row_.win))) gotoAndStop(2);
}

RoomClass roomClassOf(const LockViewRow& row) {
  return {row.className,
          "lock view",
          2,
          {},
          {lockFlag(row.win)},
          [&row](Engine& e, const ClipClass& c) { return std::make_shared<LockView>(e, c, row); }};
}

// ---- the four-lock set's container ----

FourLockSet::FourLockSet(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {}

// One unset flag is enough for false; rows of other lock kinds are ignored.
bool FourLockSet::allOpen() {
  for (const LockRow& row : lockRows())
    if (row.kind == LockKind::FourSet && !flag(lockFlag(row.win))) return false;
  return true;
}

void FourLockSet::restore() {
  if (allOpen()) gotoAndStop(2);
}

RoomClass FourLockSet::roomClass(const std::string& className) {
  RoomClass rc{
      className, "four-lock set",
      2,         {},
      {},        [](Engine& e, const ClipClass& c) {
                 return std::make_shared<FourLockSet>(e, c); }};
  // The container has no row of its own, so its flags are gathered from the lock rows of the set.
  for (const LockRow& row : lockRows())
    if (row.kind == LockKind::FourSet) rc.flags.push_back(lockFlag(row.win));
  return rc;
}

}  // namespace pv
