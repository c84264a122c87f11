#pragma once
// Pointer input in stage coordinates: finds the target under the pointer, bubbles
// press, release, tap and move from it to the stage, tracks hover, and moves a dragged
// object with the pointer.

#include <memory>
#include <string>

#include "platform/core/display_object.h"
#include "platform/core/steps.h"

namespace pv {

class Trace;

class Input {
 public:
  Input(Stage& stage, Trace& trace) : stage_(stage), trace_(trace) {}

  void press(Point p);
  void move(Point p);
  void release(Point p);
  void leave();  // the pointer left the stage (or the window lost it)

  // Each event above is one step of the game for `steps` (none: not told).
  void setSteps(StepListener* steps) { steps_ = steps; }

  Point pointer() const { return pointer_; }

  // The object that takes an event at p: the deepest visible object drawn there, lifted
  // to the nearest ancestor that may take it. The stage when nothing else is there.
  std::shared_ptr<DisplayObject> targetAt(Point p) const;
  // The deepest visible object drawn at p (a leaf of vector art), or null.
  const DisplayObject* leafAt(Point p) const;
  // Is the hover target, or one of its ancestors, a button (hand cursor)?
  bool overButton() const;

  void startDrag(const std::shared_ptr<DisplayObject>& object);
  void stopDrag();
  std::shared_ptr<DisplayObject> dragged() const { return drag_.lock(); }

 private:
  void dispatch(EventType type, const std::shared_ptr<DisplayObject>& target, Point p);
  void traceInput(EventType type, const DisplayObject& target, Point p);
  void updateHover(const std::shared_ptr<DisplayObject>& now, Point p);
  void followDrag();

  Stage& stage_;
  Trace& trace_;
  StepListener* steps_ = nullptr;
  Point pointer_;
  std::weak_ptr<DisplayObject> pressed_;
  std::weak_ptr<DisplayObject> hover_;
  std::weak_ptr<DisplayObject> drag_;
  Point dragOffset_;  // object position minus pointer, in the object's parent space
  // The last hit test, valid while the stage's version holds.
  struct LastHit {
    bool known = false, none = false;
    unsigned long version = 0;
    Matrix placement;  // the stage's own, which its version does not count
    Point at;
    std::weak_ptr<DisplayObject> leaf;
  };
  mutable LastHit lastHit_;
};

// Short readable name of an object for the trace: its instance name, else "@Class".
std::string describe(const DisplayObject& o);

}  // namespace pv
