#include "rooms/lock.h"
#include "state/flag_table.h"

#include <cmath>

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
      addFrameScript(2, [] { Gamevar::instance().enablefalse(); });
      // Reached only at the end of an opening, so the container moves on once.
      addFrameScript(row.lockOff, [this] {
        Gamevar::instance().enabletrue();
        if (FourLockSet::allOpen())
          if (auto* set = dynamic_cast<FourLockSet*>(parent())) set->gotoAndStop(2);
      });
      addFrameScript(row.last, [this] { stop(); });
      break;
  }
}

bool isLockFlag(const std::string& flag) {
  const std::string head = "win", tail = "click";
  return flag.size() > head.size() + tail.size() && flag.compare(0, head.size(), head) == 0 &&
         flag.compare(flag.size() - tail.size(), tail.size(), tail) == 0;
}

void Lock::refuse() {
  if (shaking_ || flag(flagName()) || currentFrame() != 1) return;
  shaking_ = true;
  restRotation_ = rotation();
  restScaleX_ = scaleX();
  restScaleY_ = scaleY();
  const int run = ++shakeRun_;
  for (int step = 1; step <= kShakeSteps; ++step)
    after(step * kShakeStepMs, [this, run, step] { shakeStep(run, step); });
}

void Lock::stopShaking() {
  if (!shaking_) return;
  shaking_ = false;
  ++shakeRun_;
  setRotation(restRotation_);
  setScaleX(restScaleX_);
  setScaleY(restScaleY_);
}

void Lock::shakeStep(int run, int step) {
  if (run != shakeRun_) return;
  constexpr double kPi = 3.14159265358979;
  const double t = static_cast<double>(step) / kShakeSteps;
  const bool done = step == kShakeSteps;
  // Three swings each way, dying out, on its body's centre; a swell of a sixth at the middle.
  const double swing = done ? 0 : 14 * std::sin(6 * kPi * t) * (1 - t);
  const double swell = done ? 1 : 1 + 0.16 * std::sin(kPi * t);
  setRotation(restRotation_ + swing);
  setScaleX(restScaleX_ * swell);
  setScaleY(restScaleY_ * swell);
  if (done) stopShaking();
}

void Lock::restore() {
  restoreOrArm(flag(flagName()), row_.last, "m", EventType::Tap, "puzfun", [this] { puzfun(); });
}

void Lock::puzfun() {
  stopShaking();
  save(flagName(), true);
  playsound("lockopensound");
  if (auto m = child("m")) {
    m->off(EventType::Tap, "puzfun");
    m->setButtonMode(false);
  }
  gotoAndPlay(2);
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
  for (const LockRow& row : lockRows())
    if (row.kind == LockKind::FourSet) rc.flags.push_back(lockFlag(row.win));
  return rc;
}

}  // namespace pv
