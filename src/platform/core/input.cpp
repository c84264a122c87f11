/*
 * Turns pointer positions into events on display objects. press, move and release store the
 * position, move the dragged object and only then hit test, so the target is found with that
 * object in its new place. leafAt finds the drawn leaf, targetAt lifts it to the object that takes
 * the event, and dispatch carries the event up to the stage. The pressed, hovered and dragged
 * objects are held weakly, so a destroyed one simply drops out.
 */
#include "platform/core/input.h"

#include <vector>

#include "platform/core/trace.h"

namespace pv {
namespace {

// The deepest visible drawn object under p (a Graphic leaf), or null.
const DisplayObject* deepestAt(const DisplayObject& o, const Matrix& toLocal, Point stagePoint) {
  if (!o.visible() || o.passesPointer()) return nullptr;
  const Point local = toLocal.apply(stagePoint);
  const std::optional<Rect>& reach = o.hitBounds();
  // Skips the whole subtree when the point is outside its bounds. Edges count here, while the clip
  // rectangle below leaves out its right and bottom edge.
  if (!reach || !reach->containsWithEdges(local)) return nullptr;
  if (o.clipRect() && !o.clipRect()->contains(local)) return nullptr;
  if (const Graphic* g = const_cast<DisplayObject&>(o).asGraphic())
    return g->hitsLocal(local) ? &o : nullptr;
  const auto& kids = o.children();
  // Last child first, so where siblings overlap the later one takes the hit.
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    // A child scaled to nothing (the closed inspect window) covers no point.
    const Matrix childMatrix = (*it)->localMatrix();
    // inverse() would return all zeros for it, sending every stage point to the child's origin,
    // where a false hit could follow.
    if (!childMatrix.invertible()) continue;
    // Maps stage to this object, then to the child: for an unscaled child at x 100, local x 130
    // becomes 30.
    const Matrix childToLocal = childMatrix.inverse() * toLocal;
    if (const DisplayObject* hit = deepestAt(**it, childToLocal, stagePoint)) return hit;
  }
  return nullptr;
}

}  // namespace

std::string describe(const DisplayObject& o) {
  if (o.isStage()) return "stage";
  if (!o.name().empty()) return o.name();
  return "@" + o.className();
}

const DisplayObject* Input::leafAt(Point p) const {
  // Nothing drawn has changed since the last test at this point (the release's second
  // look, after its handlers ran): the same leaf is under it.
  const unsigned long version = stage_.version();
  const Matrix placement = stage_.localMatrix();
  if (lastHit_.known && lastHit_.version == version && lastHit_.placement == placement &&
      lastHit_.at.x == p.x && lastHit_.at.y == p.y) {
    auto leaf = lastHit_.leaf.lock();
    // A null leaf counts as an answer only when none was recorded; if the leaf has been destroyed
    // since, the test runs again.
    if (leaf || lastHit_.none) return leaf.get();
  }
  const DisplayObject* leaf = deepestAt(stage_, placement.inverse(), p);
  lastHit_.known = true;
  lastHit_.placement = placement;
  lastHit_.version = version;
  lastHit_.at = p;
  lastHit_.none = leaf == nullptr;
  lastHit_.leaf =
      leaf ? const_cast<DisplayObject*>(leaf)->weak_from_this() : std::weak_ptr<DisplayObject>();
  return leaf;
}

// Lifts the leaf in three steps whose order matters: from shape to its clip, then to the topmost
// ancestor with mouseChildren off, then past objects with mouseEnabled off. A shape in an icon
// inside a button with mouseChildren off thus gives the button, or the button's nearest willing
// ancestor if it is itself disabled.
std::shared_ptr<DisplayObject> Input::targetAt(Point p) const {
  const DisplayObject* leaf = leafAt(p);
  if (!leaf) return stage_.shared_from_this();

  // Shapes are hit as part of their clip.
  const DisplayObject* candidate =
      const_cast<DisplayObject*>(leaf)->asGraphic() ? leaf->parent() : leaf;
  // The topmost ancestor that keeps its children from the pointer takes the hit.
  for (const DisplayObject* a = candidate ? candidate->parent() : nullptr; a; a = a->parent())
    if (!a->mouseChildren()) candidate = a;
  // An object that takes no pointer input itself passes it up.
  while (candidate && !candidate->isStage() && !candidate->mouseEnabled())
    candidate = candidate->parent();
  if (!candidate) return stage_.shared_from_this();
  return const_cast<DisplayObject*>(candidate)->shared_from_this();
}

void Input::dispatch(EventType type, const std::shared_ptr<DisplayObject>& target, Point p) {
  // The path is fixed now, so handlers that change frames cannot cut it short.
  std::vector<std::shared_ptr<DisplayObject>> path;
  // target must not be null, or path.back() below would read an empty vector. The shared pointers
  // keep each node alive until its turn.
  for (DisplayObject* o = target.get(); o; o = o->parent()) path.push_back(o->shared_from_this());
  // A target that an earlier handler took off the stage still has its event end there.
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
  auto target = targetAt(p);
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
  auto target = targetAt(p);
  auto pressed = pressed_.lock();
  // Cleared before any handler runs, so one press gives at most one tap.
  pressed_.reset();
  traceInput(EventType::Release, *target, p);
  dispatch(EventType::Release, target, p);
  // A press on one object and a release on another gives no tap. The tap goes to the target found
  // before the release handlers ran, even if they moved it.
  if (pressed && pressed == target) {
    traceInput(EventType::Tap, *target, p);
    dispatch(EventType::Tap, target, p);
  }
  updateHover(targetAt(p), p);  // the handlers may have changed what is under the pointer
}

void Input::leave() {
  StepScope step(steps_);
  // Forgets the press, so a release after the pointer comes back makes no tap.
  pressed_.reset();
  if (auto old = hover_.lock()) dispatch(EventType::Out, old, pointer_);
  hover_.reset();
  if (trace_.enabled()) trace_.emit("input", {{"op", "leave"}});
  PointerEvent event;
  event.type = EventType::Leave;
  event.target = stage_.shared_from_this();
  event.stage = pointer_;
  // Sent to the stage's own listeners alone, with the last known pointer position.
  stage_.dispatchHere(event);
}

void Input::updateHover(const std::shared_ptr<DisplayObject>& now, Point p) {
  auto old = hover_.lock();
  if (now == old) return;
  // Stored before the events go out, so handlers of Out and Over already see the new hover target.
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
  // Keeps the grab point: an object at x 50 grabbed at 60 has offset -10, and moving the pointer
  // to 100 puts it at 90.
  dragOffset_ = {object->x() - inParent.x, object->y() - inParent.y};
}

void Input::stopDrag() {
  drag_.reset();
}

void Input::followDrag() {
  auto o = drag_.lock();
  if (!o) return;
  Point inParent = pointer_;
  // Converted afresh on each event, so the object stays with the pointer even if its parent has
  // moved or been scaled during the drag.
  if (DisplayObject* parent = o->parent()) inParent = parent->globalToLocal(pointer_);
  o->setPosition(inParent.x + dragOffset_.x, inParent.y + dragOffset_.y);
}

}  // namespace pv
