#include "platform/core/input.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/trace.h"

namespace pv {
namespace {

// Calls `visit` with every visible drawn object under p (Graphic leaves), topmost first,
// until it returns true. Returns whether it did.
template <class Visit>
bool leavesAt(const DisplayObject& o, const Matrix& toLocal, Point stagePoint, Visit& visit) {
  if (!o.visible() || o.passesPointer()) return false;
  const Point local = toLocal.apply(stagePoint);
  const std::optional<Rect>& reach = o.hitBounds();
  if (!reach || !reach->containsWithEdges(local)) return false;
  if (o.clipRect() && !o.clipRect()->contains(local)) return false;
  if (const Graphic* g = const_cast<DisplayObject&>(o).asGraphic())
    return g->hitsLocal(local) && visit(o);
  const auto& kids = o.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // A child scaled to nothing (the closed inspect window) covers no point.
    const Matrix childMatrix = (*it)->localMatrix();
    if (!childMatrix.invertible()) continue;
    const Matrix childToLocal = childMatrix.inverse() * toLocal;
    if (leavesAt(**it, childToLocal, stagePoint, visit)) return true;
  }
  return false;
}

// The object that takes the event of a drawn leaf: shapes are hit as part of their clip,
// lifted to the topmost ancestor that keeps its children from the pointer, then up past
// objects that take no pointer input themselves.
const DisplayObject* liftedTarget(const DisplayObject& leaf) {
  const DisplayObject* candidate =
      const_cast<DisplayObject&>(leaf).asGraphic() ? leaf.parent() : &leaf;
  for (const DisplayObject* a = candidate ? candidate->parent() : nullptr; a; a = a->parent())
    if (!a->mouseChildren()) candidate = a;
  while (candidate && !candidate->isStage() && !candidate->mouseEnabled())
    candidate = candidate->parent();
  return candidate;
}

bool shownOnStage(const DisplayObject& o) {
  for (const DisplayObject* a = &o; a; a = a->parent())
    if (!a->visible()) return false;
  return o.onStage();
}

// Art that takes no tap gives it to the tap part of the nearest object around it that has
// one standing.
const DisplayObject* withTapPart(const DisplayObject* target) {
  if (!target || takesTaps(*target)) return target;
  for (const DisplayObject* a = target; a; a = a->parent())
    if (auto part = a->tapPart())
      if (a->contains(part.get()) && shownOnStage(*part) && part->mouseEnabled()) return part.get();
  return target;
}

// May a tap on `leaf` that took no tap (its target `target`) go on to what lies below?
// Only inside a container that lets its art's taps fall through, from no object that
// covers what is below, and not when an ancestor above the container took it (the input
// lock keeps the pointer from everything inside).
bool fallsThrough(const DisplayObject& leaf, const DisplayObject* target) {
  for (const DisplayObject* a = leaf.parent(); a; a = a->parent()) {
    if (a->coversBelow() || (!a->mouseEnabled() && !a->mouseChildren())) return false;
    if (a->tapsFallThrough()) return target && a->contains(target);
  }
  return false;
}

}  // namespace

std::string describe(const DisplayObject& o) {
  if (o.isStage()) return "stage";
  if (!o.name().empty()) return o.name();
  return "@" + o.className();
}

bool takesTaps(const DisplayObject& o) {
  for (const DisplayObject* a = &o; a; a = a->parent())
    if (a->buttonMode()) return true;
  return false;
}

const DisplayObject* Input::leafAt(Point p) const {
  const DisplayObject* leaf = nullptr;
  auto first = [&](const DisplayObject& o) {
    leaf = &o;
    return true;
  };
  leavesAt(stage_, stage_.localMatrix().inverse(), p, first);
  return leaf;
}

std::shared_ptr<DisplayObject> Input::targetAt(Point p) const {
  const DisplayObject* first = nullptr;
  const DisplayObject* found = nullptr;
  auto visit = [&](const DisplayObject& leaf) {
    const DisplayObject* target = withTapPart(liftedTarget(leaf));
    if (!first) first = target ? target : &stage_;
    if (target && takesTaps(*target)) {
      found = target;
      return true;
    }
    return !fallsThrough(leaf, target);
  };
  leavesAt(stage_, stage_.localMatrix().inverse(), p, visit);
  const DisplayObject* target = found ? found : first;
  if (!target) return stage_.shared_from_this();
  return const_cast<DisplayObject*>(target)->shared_from_this();
}

std::shared_ptr<DisplayObject> Input::tapTargetAt(Point p) const {
  auto target = targetAt(p);
  if (takesTaps(*target)) return target;
  // Rings of points around p, nearest first, a few pixels apart along each ring.
  constexpr double kPi = 3.14159265358979323846;
  for (double r = 2; r <= kSlop; r += 2) {
    const int steps = std::max(8, static_cast<int>(2 * kPi * r / 3));
    for (int i = 0; i < steps; ++i) {
      const double a = 2 * kPi * i / steps;
      auto near = targetAt({p.x + r * std::cos(a), p.y + r * std::sin(a)});
      if (takesTaps(*near)) return near;
    }
  }
  return target;
}

void Input::dispatch(EventType type, const std::shared_ptr<DisplayObject>& target, Point p) {
  // The path is fixed now, so handlers that change frames cannot cut it short.
  std::vector<std::shared_ptr<DisplayObject>> path;
  for (DisplayObject* o = target.get(); o; o = o->parent()) path.push_back(o->shared_from_this());
  if (path.back().get() != &stage_) path.push_back(stage_.shared_from_this());
  PointerEvent event;
  event.type = type;
  event.target = target;
  event.stage = p;
  for (auto& node : path) {
    node->dispatchHere(event);
    if (event.stopped) break;
  }
}

void Input::traceInput(EventType type, const DisplayObject& target, Point p) {
  if (!trace_.enabled()) return;
  trace_.emit("input",
              {{"op", eventName(type)}, {"x", p.x}, {"y", p.y}, {"target", describe(target)}});
}

void Input::press(Point p) {
  StepScope step(steps_);
  pointer_ = p;
  followDrag();
  auto target = tapTargetAt(p);
  updateHover(target, p);
  pressed_ = target;
  traceInput(EventType::Press, *target, p);
  dispatch(EventType::Press, target, p);
}

void Input::move(Point p) {
  StepScope step(steps_);
  pointer_ = p;
  followDrag();
  auto target = targetAt(p);
  updateHover(target, p);
  dispatch(EventType::Move, target, p);
}

void Input::release(Point p) {
  StepScope step(steps_);
  pointer_ = p;
  followDrag();
  auto target = tapTargetAt(p);
  auto pressed = pressed_.lock();
  pressed_.reset();
  traceInput(EventType::Release, *target, p);
  dispatch(EventType::Release, target, p);
  if (pressed && pressed == target) {
    traceInput(EventType::Tap, *target, p);
    dispatch(EventType::Tap, target, p);
  }
  updateHover(targetAt(p), p);  // the handlers may have changed what is under the pointer
}

void Input::leave() {
  StepScope step(steps_);
  pressed_.reset();
  if (auto old = hover_.lock()) dispatch(EventType::Out, old, pointer_);
  hover_.reset();
  if (trace_.enabled()) trace_.emit("input", {{"op", "leave"}});
  PointerEvent event;
  event.type = EventType::Leave;
  event.target = stage_.shared_from_this();
  event.stage = pointer_;
  stage_.dispatchHere(event);
}

void Input::updateHover(const std::shared_ptr<DisplayObject>& now, Point p) {
  auto old = hover_.lock();
  if (now == old) return;
  hover_ = now;
  if (old) dispatch(EventType::Out, old, p);
  dispatch(EventType::Over, now, p);
}

bool Input::overButton() const {
  for (auto o = hover_.lock(); o; o = o->parentPtr())
    if (o->buttonMode()) return true;
  return false;
}

void Input::startDrag(const std::shared_ptr<DisplayObject>& object) {
  if (!object) return;
  drag_ = object;
  Point inParent = pointer_;
  if (DisplayObject* parent = object->parent()) inParent = parent->globalToLocal(pointer_);
  dragOffset_ = {object->x() - inParent.x, object->y() - inParent.y};
}

void Input::stopDrag() {
  drag_.reset();
}

void Input::followDrag() {
  auto o = drag_.lock();
  if (!o) return;
  Point inParent = pointer_;
  if (DisplayObject* parent = o->parent()) inParent = parent->globalToLocal(pointer_);
  o->setPosition(inParent.x + dragOffset_.x, inParent.y + dragOffset_.y);
}

}  // namespace pv
