/*
 * Keeps a tree of shared nodes, works out their placement and boxes, and delivers events to their
 * listeners. A change raises version counters from the changed node, or from its parent when just
 * the placement moved, up to the root. Cached hit boxes are compared with that counter, so an edit
 * that bypassed it would leave stale boxes behind. Geometry is gathered by walking down the
 * children and multiplying matrices. Dispatch works on copied listeners and holds the objects
 * involved, because handlers may change both the tree and the listener list.
 */
#include "platform/core/display_object.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/clip.h"
#include "platform/core/hit_boxes.h"
#include "platform/core/shape_geometry.h"

namespace pv {

const char* eventName(EventType type) {
  static const char* names[] = {"press", "release", "tap", "move", "over", "out", "leave"};
  return names[static_cast<int>(type)];
}

const std::string& DisplayObject::className() const {
  static const std::string none;
  return none;
}

// ---- tree ----

void DisplayObject::addChild(const Ptr& child) {
  addChildAt(child, children_.size());
}

// Code-added children get layer -1, and a null child or the object itself is ignored. The start
// comes after the insertion, so the frame-1 script already finds its parent.
void DisplayObject::addChildAt(const Ptr& child, size_t index) {
  if (!child || child.get() == this) return;
  child->timelineLayer_ = -1;
  insertChild(child, index);
  // A clip made at run time starts (runs its frame-1 script) when it is first added.
  if (Clip* c = child->asClip(); c && !c->started()) c->start();
}

// Moves the child here from wherever it was. The layer mark and the clip's start are left to the
// caller.
void DisplayObject::insertChild(const Ptr& child, size_t index) {
  Ptr keep = child;  // removing it from its old parent must not free it
  if (DisplayObject* old = child->parent()) {
    // Taking the child out of this same list shifts later entries down by one, so the target
    // shifts too. With A, B, C, moving A to index 3 becomes index 2, which is the end of the
    // remaining B, C.
    if (old == this) {
      const long at = childIndex(child.get());
      if (at >= 0 && static_cast<size_t>(at) < index) --index;
    }
    old->removeChild(child.get());
  }
  // An index past the end means on top.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), keep);
  keep->parent_ = weak_from_this();
  touchAncestors();
  ++version_;
}

// Does nothing, and leaves the version alone, when the object is not a direct child. The parent
// link is cleared before the erase, since the erase may drop the last reference and destroy the
// child.
void DisplayObject::removeChild(const DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const Ptr& c) { return c.get() == child; });
  if (it == children_.end()) return;
  (*it)->parent_.reset();
  children_.erase(it);
  ++version_;
  touchAncestors();
}

// The parent may hold the last reference, so this object can be gone when the call returns;
// nothing here uses it afterwards.
void DisplayObject::removeFromParent() {
  if (DisplayObject* p = parent()) p->removeChild(this);
}

// Climbs from the descendant upwards, so the cost is its depth and not the size of this subtree.
// Null gives false.
bool DisplayObject::contains(const DisplayObject* descendant) const {
  for (const DisplayObject* o = descendant; o; o = o->parent())
    if (o == this) return true;
  return false;
}

long DisplayObject::childIndex(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<long>(i);
  return -1;
}

DisplayObject::Ptr DisplayObject::childByName(const std::string& name) const {
  for (const Ptr& c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

DisplayObject* DisplayObject::root() const {
  const DisplayObject* o = this;
  while (DisplayObject* p = o->parent()) o = p;
  return const_cast<DisplayObject*>(o);
}

bool DisplayObject::onStage() const {
  return root()->isStage();
}

// ---- placement ----

void DisplayObject::touch() {
  ++version_;
  touchAncestors();
}

void DisplayObject::touchAncestors() {
  for (DisplayObject* p = parent(); p; p = p->parent()) ++p->version_;
}

// Placement raises the ancestors' versions but not the object's own: its picture and hit box are
// in local space and stay valid when it moves. Setting the same value again leaves cached pictures
// alone.
#define PV_SETTER(Name, field, Type) \
  void DisplayObject::Name(Type v) { \
    if (field == v) return;          \
    field = v;                       \
    touchAncestors();                \
  }
PV_SETTER(setX, x_, double)
PV_SETTER(setY, y_, double)
PV_SETTER(setScaleX, scaleX_, double)
PV_SETTER(setScaleY, scaleY_, double)
PV_SETTER(setRotation, rotation_, double)
PV_SETTER(setAlpha, alpha_, double)
PV_SETTER(setVisible, visible_, bool)
#undef PV_SETTER

void DisplayObject::setPosition(double x, double y) {
  setX(x);
  setY(y);
}

void DisplayObject::setScale(double v) {
  setScaleX(v);
  setScaleY(v);
}

void DisplayObject::setFilter(std::optional<InnerGlow> glow) {
  filter_ = glow;
  touch();
}

// Uses touch, not just touchAncestors, because hitBounds cuts its box by this rectangle and caches
// it under this object's own version.
void DisplayObject::setClipRect(std::optional<Rect> r) {
  clipRect_ = r;
  touch();
}

// ---- geometry ----

Matrix DisplayObject::localMatrix() const {
  return Matrix::fromTransform(x_, y_, scaleX_, scaleY_, rotation_);
}

// Each ancestor's matrix goes on the left, so a point passes through the innermost transform
// first. A child at x 10 in a parent at x 100 with scale 2 has its origin at 100 + 2 * 10 = 120.
Matrix DisplayObject::globalMatrix() const {
  Matrix m = localMatrix();
  for (const DisplayObject* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const {
  return globalMatrix().apply(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  return globalMatrix().inverse().apply(p);
}

void DisplayObject::addOwnBounds(BoundsBuilder&, const Matrix&) const {}

// toSpace maps this object's local space to the target space, and is extended by each child's
// local matrix on the way down. Boxes are thus converted once, straight into the target space.
void DisplayObject::addBoundsTo(BoundsBuilder& bb, const Matrix& toSpace) const {
  addOwnBounds(bb, toSpace);
  for (const Ptr& c : children_) c->addBoundsTo(bb, toSpace * c->localMatrix());
}

// Goes from local space to the stage and back down into the requested space, so the two objects
// need not be related as parent and child.
Rect DisplayObject::bounds(const DisplayObject* space) const {
  const Matrix spaceInverse = space ? space->globalMatrix().inverse() : Matrix{};
  BoundsBuilder bb;
  addBoundsTo(bb, spaceInverse * globalMatrix());
  if (bb.empty()) {
    // Nothing drawn: a point at the object's origin, as a zero-size box.
    bb.add((spaceInverse * globalMatrix()).apply({0, 0}));
  }
  return bb.rect();
}

// Edges that merely touch count as overlapping: boxes spanning 0 to 10 and 10 to 20 hit each
// other.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  const Rect a = bounds(), b = other.bounds();
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

// The returned reference points into the cache, so a later recomputation overwrites what it refers
// to. Child boxes come from their own caches, so after a change just the nodes with a new version
// are worked out again.
const std::optional<Rect>& DisplayObject::hitBounds() const {
  if (hitBox_.known && hitBox_.version == version_) return hitBox_.box;
  BoundsBuilder bb;
  addOwnHitBounds(bb);
  for (const Ptr& c : children_) {
    // The hit test skips hidden children and children scaled to nothing.
    if (!c->visible()) continue;
    const Matrix m = c->localMatrix();
    // A flattened child has no inverse to bring the pointer into its space.
    if (!m.invertible()) continue;
    if (const auto& r = c->hitBounds()) bb.add(m.applyToRect(*r));
  }
  std::optional<Rect> box;
  if (!bb.empty()) box = bb.rect();
  if (box && clipRect_) {
    const Rect& c = *clipRect_;
    // Intersects the box with the clip rectangle. A box from 0 to 100 clipped to 20 to 60 becomes
    // 20 to 60; touching at an edge keeps a zero-size box, while a gap leaves nothing to hit.
    const double l = std::max(box->x, c.x), t = std::max(box->y, c.y);
    const double r = std::min(box->right(), c.right()), b = std::min(box->bottom(), c.bottom());
    box = r >= l && b >= t ? std::optional<Rect>(Rect{l, t, r - l, b - t}) : std::nullopt;
  }
  hitBox_ = {true, version_, box};
  return hitBox_.box;
}

// ---- events ----

ListenerId DisplayObject::on(EventType type, EventHandler handler) {
  return on(type, std::string(), std::move(handler));
}

ListenerId DisplayObject::on(EventType type, const std::string& key, EventHandler handler) {
  return addListener(type, key, std::move(handler), false, {});
}

ListenerId DisplayObject::on(EventType type, const std::string& key,
                             const std::weak_ptr<DisplayObject>& owner, EventHandler handler) {
  if (owner.expired())
    throw std::invalid_argument(std::string("the owner of a ") + eventName(type) + " listener \"" +
                                key + "\" is not a live shared object");
  return addListener(type, key, std::move(handler), true, owner);
}

// Ids come from one counter shared by all objects and start at 1. A non-empty key already present
// for this type is overwritten in place, keeping its id and its turn in the order; an empty key
// adds a new listener each time.
ListenerId DisplayObject::addListener(EventType type, const std::string& key, EventHandler handler,
                                      bool owned, const std::weak_ptr<DisplayObject>& owner) {
  static ListenerId next = 0;
  auto h = std::make_shared<EventHandler>(std::move(handler));
  if (!key.empty())
    for (Listener& l : listeners_)
      if (l.type == type && l.key == key) {
        l.handler = h;
        l.owned = owned;
        l.owner = owner;
        return l.id;
      }
  listeners_.push_back({++next, type, key, h, owned, owner});
  return next;
}

void DisplayObject::off(EventType type, const std::string& key) {
  listeners_.erase(
      std::remove_if(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type && l.key == key; }),
      listeners_.end());
}

void DisplayObject::off(ListenerId id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void DisplayObject::offAll(EventType type) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const Listener& l) { return l.type == type; }),
                   listeners_.end());
}

bool DisplayObject::hasListener(EventType type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Listener& l) { return l.type == type && !l.dead(); });
}

// Needs this object to be owned by a shared_ptr, or shared_from_this throws. The snapshot shares
// each handler, so one that is removed or replaced while running is not destroyed under its own
// call.
void DisplayObject::dispatchHere(PointerEvent& event) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [](const Listener& l) { return l.dead(); }),
                   listeners_.end());
  std::vector<Listener> snapshot;
  for (const Listener& l : listeners_)
    if (l.type == event.type) snapshot.push_back(l);
  Ptr self = shared_from_this();  // a handler may remove this object
  for (const Listener& l : snapshot) {
    // Looks the id up again before each call, since an earlier handler may have removed this
    // listener.
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [&](const Listener& x) { return x.id == l.id; });
    if (!stillThere) continue;
    Ptr owner = l.owner.lock();  // held for the call: the handler may remove its owner
    if (l.owned && !owner) continue;
    event.currentTarget = self;
    (*l.handler)(event);
  }
}

// ---- Graphic ----

const std::vector<Shape>& Graphic::shapes() const {
  static const std::vector<Shape> none;
  return shapes_ ? *shapes_ : none;
}

// Compares the pointers, not the contents. Both box lists are dropped because they follow the
// shape list index by index, and touch makes the ancestors' hit boxes stale as well.
void Graphic::setShapes(Shapes shapes) {
  if (shapes_ == shapes) return;
  shapes_ = std::move(shapes);
  hitBoxes_.reset();
  drawnBoxes_.reset();
  touch();
}

const std::vector<Rect>& Graphic::hitBoxes() const {
  if (!hitBoxes_) hitBoxes_ = hitBoxesOf(shapes_);
  return *hitBoxes_;
}

const std::vector<Rect>& Graphic::drawnBoxes() const {
  if (!drawnBoxes_) drawnBoxes_ = drawnBoxesOf(shapes_);
  return *drawnBoxes_;
}

// Shape i is tested against box i, so both lists must come from the same shape list.
bool Graphic::hitsLocal(Point p) const {
  const std::vector<Shape>& all = shapes();
  const std::vector<Rect>& boxes = hitBoxes();
  // Tracing an outline costs far more than the box test that rules most shapes out.
  for (size_t i = 0; i < all.size(); ++i)
    if (boxes[i].containsWithEdges(p) && shapeContains(all[i], p)) return true;
  return false;
}

void Graphic::addOwnHitBounds(BoundsBuilder& bb) const {
  for (const Rect& r : hitBoxes()) bb.add(r);
}

// Transforms each shape's box separately, which gives a tighter result under rotation than
// transforming one box around them all.
void Graphic::addOwnBounds(BoundsBuilder& bb, const Matrix& toSpace) const {
  for (const Rect& r : drawnBoxes()) bb.add(toSpace.applyToRect(r));
}

}  // namespace pv
