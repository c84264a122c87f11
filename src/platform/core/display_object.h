#pragma once
// The display tree. Every node is shared-owned: a parent holds its children, a child
// knows its parent weakly, so a callback that still holds a removed object is safe (its
// parent and named lookups then find nothing).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/geometry.h"
#include "platform/core/shape.h"

namespace pv {

class Clip;
class Graphic;

// An inner-glow filter: a soft rim of colour inside the shape (a lit piece, a marked one).
struct InnerGlow {
  Color color;
  double strength = 2;  // multiplies the rim's opacity
  double blurX = 5, blurY = 5;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  using Ptr = std::shared_ptr<DisplayObject>;

  DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;
  virtual ~DisplayObject() = default;

  virtual Clip* asClip() { return nullptr; }
  virtual Graphic* asGraphic() { return nullptr; }
  virtual bool isStage() const { return false; }

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  virtual const std::string& className() const;

  // Tree.
  DisplayObject* parent() const { return parent_.lock().get(); }
  Ptr parentPtr() const { return parent_.lock(); }
  const std::vector<Ptr>& children() const { return children_; }
  void addChild(const Ptr& child);  // on top of every other child
  void addChildAt(const Ptr& child, size_t index);
  void removeChild(const DisplayObject* child);
  void removeFromParent();
  bool contains(const DisplayObject* descendant) const;  // itself or below
  long childIndex(const DisplayObject* child) const;     // -1 when not a child
  Ptr childByName(const std::string& name) const;        // direct child, first match
  template <class T = Clip>
  std::shared_ptr<T> child(const std::string& name) const {
    return std::dynamic_pointer_cast<T>(childByName(name));
  }
  bool onStage() const;
  DisplayObject* root() const;  // topmost ancestor, the stage when on stage

  // Placement and look.
  double x() const { return x_; }
  double y() const { return y_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  double rotation() const { return rotation_; }
  double alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  void setX(double v);
  void setY(double v);
  void setPosition(double x, double y);
  void setScaleX(double v);
  void setScaleY(double v);
  void setScale(double v);
  void setRotation(double degrees);
  void setAlpha(double v);
  void setVisible(bool v);
  // Where the object's motion will leave it: its local matrix once its running tweens
  // end, or at its timeline's next key while it tweens there; none while it is not moving
  // so. Nothing drawn depends on it: the renderer makes the picture of art in motion at
  // its resting place, so the same picture serves, exactly, once the art rests.
  const std::optional<Matrix>& restingMatrix() const { return resting_; }
  void setRestingMatrix(std::optional<Matrix> m) { resting_ = std::move(m); }

  // Pointer input.
  bool mouseEnabled() const { return mouseEnabled_; }
  bool mouseChildren() const { return mouseChildren_; }
  bool buttonMode() const { return buttonMode_; }  // hand cursor over it
  void setMouseEnabled(bool v) { mouseEnabled_ = v; }
  void setMouseChildren(bool v) { mouseChildren_ = v; }
  void setButtonMode(bool v) { buttonMode_ = v; }
  // The pointer passes through this subtree to whatever lies below it, as if nothing
  // were drawn here: for what is shown over the game and must never block it.
  bool passesPointer() const { return passesPointer_; }
  void setPassesPointer(bool v) { passesPointer_ = v; }
  // The part of this object that takes its taps: a tap on any of its art that no button
  // inside it takes goes to `part` (a lock's shackle opens the lock its body opens).
  // Null: none. Held weakly; a part that has gone takes nothing.
  std::shared_ptr<DisplayObject> tapPart() const { return tapPart_.lock(); }
  void setTapPart(const std::shared_ptr<DisplayObject>& part) { tapPart_ = part; }
  // Art inside this object that takes no tap lets the tap through to what lies below it
  // here (a card drawn over the desk does not hide the desk), unless it is inside an
  // object that covers what is below (an open panel, the bag).
  bool tapsFallThrough() const { return tapsFallThrough_; }
  void setTapsFallThrough(bool v) { tapsFallThrough_ = v; }
  bool coversBelow() const { return coversBelow_; }
  void setCoversBelow(bool v) { coversBelow_ = v; }

  // Effects that change the object's own picture.
  const std::optional<InnerGlow>& filter() const { return filter_; }
  void setFilter(std::optional<InnerGlow> glow);
  const std::optional<Rect>& clipRect() const { return clipRect_; }  // local space
  void setClipRect(std::optional<Rect> r);

  // Geometry.
  Matrix localMatrix() const;
  Matrix globalMatrix() const;  // local to stage
  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // Box around everything drawn in this subtree (hidden children too), in the space of
  // `space` (nullptr: the stage, or this object's topmost ancestor when off stage).
  Rect bounds(const DisplayObject* space = nullptr) const;
  bool hitTestObject(const DisplayObject& other) const;  // bounding boxes overlap on stage
  // A box, in local space, that every point the pointer can hit in this subtree lies in
  // (visible objects only, cut by clip rectangles); nullopt when nothing can be hit.
  // Kept while the version holds, so the hit test rejects most of a room at once.
  const std::optional<Rect>& hitBounds() const;

  // Events.
  ListenerId on(EventType type, EventHandler handler);
  // A named handler ("zoomFun", "playfn"): adding it again replaces it instead of adding
  // a second one, so a frame script that wires its buttons each time it runs stays
  // wired once.
  ListenerId on(EventType type, const std::string& key, EventHandler handler);
  // A listener that calls into another object, its owner (the play screen listening on
  // the stage, a room object on its child): it lives only as long as the owner does and
  // is dropped unheard once the owner is gone, so no handler reaches a destroyed object.
  // The owner must be alive and shared-owned when the listener is added.
  ListenerId on(EventType type, const std::string& key, const std::weak_ptr<DisplayObject>& owner,
                EventHandler handler);
  void off(ListenerId id);
  void off(EventType type, const std::string& key);
  void offAll(EventType type);
  bool hasListener(EventType type) const;  // listeners whose owner is gone do not count
  // Runs this object's listeners for event.type (a snapshot: listeners added now wait
  // for the next event, listeners removed now are not called).
  void dispatchHere(PointerEvent& event);

  // Change tracking: `version` grows whenever anything drawn inside this subtree
  // changes, so a cached picture of the subtree knows when it is stale.
  unsigned long version() const { return version_; }
  void touch();  // this object's own picture changed

 protected:
  // Adds this object's own drawn content (not its children) to bb, in local space.
  virtual void addOwnBounds(BoundsBuilder& bb, const Matrix& toSpace) const;
  // Adds the box of what the pointer can hit of this object's own content (not its
  // children), in local space.
  virtual void addOwnHitBounds(BoundsBuilder&) const {}
  void touchAncestors();

 private:
  friend class Clip;
  void insertChild(const Ptr& child, size_t index);
  void addBoundsTo(BoundsBuilder& bb, const Matrix& toSpace) const;
  ListenerId addListener(EventType type, const std::string& key, EventHandler handler, bool owned,
                         const std::weak_ptr<DisplayObject>& owner);

  struct Listener {
    ListenerId id;
    EventType type;
    std::string key;
    std::shared_ptr<EventHandler> handler;
    bool owned = false;
    std::weak_ptr<DisplayObject> owner;
    bool dead() const { return owned && owner.expired(); }
  };

  std::string name_;
  std::weak_ptr<DisplayObject> parent_;
  std::vector<Ptr> children_;
  double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  std::optional<Matrix> resting_;
  bool visible_ = true;
  bool mouseEnabled_ = true, mouseChildren_ = true, buttonMode_ = false;
  bool passesPointer_ = false;
  bool tapsFallThrough_ = false, coversBelow_ = false;
  std::weak_ptr<DisplayObject> tapPart_;
  std::optional<InnerGlow> filter_;
  std::optional<Rect> clipRect_;
  std::vector<Listener> listeners_;
  unsigned long version_ = 0;
  struct HitBox {
    bool known = false;
    unsigned long version = 0;
    std::optional<Rect> box;
  };
  mutable HitBox hitBox_;   // hitBounds() as of hitBox_.version
  int timelineLayer_ = -1;  // which timeline layer placed it; -1 for children added by code
};

// A leaf of vector shapes and text. It is hit as part of its parent clip.
class Graphic : public DisplayObject {
 public:
  using Shapes = std::shared_ptr<const std::vector<Shape>>;

  explicit Graphic(Shapes shapes = nullptr) : shapes_(std::move(shapes)) {}
  Graphic* asGraphic() override { return this; }

  const std::vector<Shape>& shapes() const;
  void setShapes(Shapes shapes);
  // Is the local point inside a drawn shape (fill or stroke, text by its box)?
  bool hitsLocal(Point p) const;
  // shapeBounds of each shape, in order (made once per shape list).
  const std::vector<Rect>& drawnBoxes() const;

 protected:
  void addOwnBounds(BoundsBuilder& bb, const Matrix& toSpace) const override;
  void addOwnHitBounds(BoundsBuilder& bb) const override;

 private:
  const std::vector<Rect>& hitBoxes() const;  // shapeHitBox of each shape

  Shapes shapes_;
  mutable std::shared_ptr<const std::vector<Rect>> hitBoxes_;
  mutable std::shared_ptr<const std::vector<Rect>> drawnBoxes_;
};

// The stage: the root of what is shown, 800 x 480, the last target of every event.
class Stage : public DisplayObject {
 public:
  static constexpr double kWidth = 800, kHeight = 480;
  bool isStage() const override { return true; }
};

}  // namespace pv
