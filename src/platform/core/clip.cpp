#include "platform/core/clip.h"

#include <algorithm>

#include "platform/core/echo.h"
#include "platform/core/engine.h"
#include "platform/core/fault.h"

namespace pv {

Clip::Clip(Engine& engine, const ClipClass& cls) : engine_(engine), class_(cls) {
  setButtonMode(cls.buttonMode);
  setMouseChildren(cls.mouseChildren);
  if (cls.clipRect) setClipRect(cls.clipRect);
  slots_.resize(cls.layers.size());
}

Clip::~Clip() = default;

void Clip::build() {
  reconcile(1);
}

void Clip::addFrameScript(int frame, Script script) {
  // A script the timeline can never reach, or one that would silently replace another,
  // is a fault of the content or of the behaviour written for it.
  if (frame < 1 || frame > class_.frames)
    throw ContentError(class_.where.str() + ": clip class " + class_.name + " has no frame " +
                       std::to_string(frame) + " for a frame script (it has " +
                       std::to_string(class_.frames) + " frames)");
  if (!scripts_.emplace(frame, std::move(script)).second)
    throw ContentError(class_.where.str() + ": clip class " + class_.name +
                       " gets a second script for frame " + std::to_string(frame));
}

// ---- moving along the timeline ----

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  if (frame < 1 || frame > class_.frames) return;
  if (frame == frame_) return;
  enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
  playing_ = true;
  if (frame < 1 || frame > class_.frames) return;
  if (frame == frame_) return;
  enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
  if (const int f = labelledFrame(label)) gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
  if (const int f = labelledFrame(label)) gotoAndPlay(f);
}

int Clip::labelledFrame(const std::string& label) const {
  const int f = class_.frameOf(label);
  if (!f)
    reportFault(engine_,
                class_.where.str() + ": " + class_.name + " has no frame label " + echoed(label));
  return f;
}

void Clip::advance() {
  if (class_.frames == 1) return;
  enterFrame(frame_ == class_.frames ? 1 : frame_ + 1);
}

void Clip::enterFrame(int frame) {
  const unsigned long myEntry = ++entry_;
  // A jump before the clip's own start replaces that start: its frame-1 script is skipped.
  started_ = true;
  frame_ = frame;
  reconcile(frame);
  traceFrame();
  auto keepAlive = shared_from_this();  // the script may remove this clip
  if (auto it = scripts_.find(frame); it != scripts_.end()) {
    Script script = it->second;  // a copy: the call must not depend on the map
    script();
  }
  if (entry_ != myEntry) return;  // a nested jump has finished this frame's work
  runPendingStarts();
}

void Clip::start() {
  if (started_) return;
  started_ = true;
  const unsigned long myEntry = ++entry_;
  traceFrame();
  auto keepAlive = shared_from_this();
  if (auto it = scripts_.find(frame_); it != scripts_.end()) {
    Script script = it->second;
    script();
  }
  if (entry_ != myEntry) return;
  runPendingStarts();
}

void Clip::runPendingStarts() {
  while (!pendingStarts_.empty()) {
    std::weak_ptr<Clip> weak = pendingStarts_.front();
    pendingStarts_.erase(pendingStarts_.begin());
    auto child = weak.lock();
    if (child && child->parent() == this && !child->started_) child->start();
  }
}

void Clip::traceFrame() {
  if (traceName_.empty() || !engine_.trace().enabled()) return;
  engine_.trace().emit("frame",
                       {{"clip", traceName_}, {"frame", frame_}, {"label", currentLabel()}});
}

// ---- children placed by the timeline ----

void Clip::reconcile(int frame) {
  for (size_t i = 0; i < class_.layers.size(); ++i) reconcileLayer(i, frame);
}

void Clip::reconcileLayer(size_t index, int frame) {
  const Layer& layer = class_.layers[index];
  Slot& slot = slots_[index];
  const int keyIndex = layer.keyAt(frame);
  const Keyframe* key = keyIndex >= 0 ? &layer.keys[keyIndex] : nullptr;
  // Drawing order: each layer's shapes sit just below the child it places.
  const int shapeTag = static_cast<int>(index) * 2, childTag = shapeTag + 1;

  // Shapes.
  if (key && key->shapes) {
    if (!slot.graphic || slot.graphic->parent() != this) {
      slot.graphic = std::make_shared<Graphic>(key->shapes);
      insertTimelineChild(slot.graphic, shapeTag);
    } else {
      slot.graphic->setShapes(key->shapes);
    }
  } else if (slot.graphic) {
    removeChild(slot.graphic.get());
    slot.graphic.reset();
  }

  // The placed child: the same object for as long as its run goes on.
  const bool placed = key && key->place;
  const bool sameRun =
      placed && slot.child && slot.childRun == key->run && slot.child->parent() == this;
  if (slot.child && !sameRun) {
    removeChild(slot.child.get());
    slot.child.reset();
    slot.childRun = slot.childKey = -1;
  }
  if (!placed) return;
  if (!sameRun) {
    slot.child = engine_.create(key->place->className);
    slot.child->setName(key->place->name);
    slot.childRun = key->run;
    slot.childKey = -1;
    insertTimelineChild(slot.child, childTag);
    pendingStarts_.push_back(slot.child);
  }
  // A held key is applied once, when its span begins; a tweened key every frame.
  if (slot.childKey != keyIndex || key->tween) {
    applyKeyTransform(*slot.child, layer, keyIndex, frame);
    slot.childKey = keyIndex;
  }
}

void Clip::applyKeyTransform(Clip& child, const Layer& layer, int keyIndex, int frame) {
  const Keyframe& key = layer.keys[keyIndex];
  Transform t = key.place->transform;
  std::optional<Matrix> resting;
  if (key.tween) {
    const Keyframe& next = layer.keys[keyIndex + 1];
    const Transform& b = next.place->transform;
    resting = Matrix::fromTransform(b.x, b.y, b.scaleX, b.scaleY, b.rotation);
    const double k = static_cast<double>(frame - key.at) / (next.at - key.at);
    auto mix = [k](double from, double to) { return from + (to - from) * k; };
    t.x = mix(t.x, b.x);
    t.y = mix(t.y, b.y);
    t.scaleX = mix(t.scaleX, b.scaleX);
    t.scaleY = mix(t.scaleY, b.scaleY);
    t.rotation = mix(t.rotation, b.rotation);
    t.alpha = mix(t.alpha, b.alpha);
  }
  child.setPosition(t.x, t.y);
  child.setScaleX(t.scaleX);
  child.setScaleY(t.scaleY);
  child.setRotation(t.rotation);
  child.setAlpha(t.alpha);
  child.setVisible(t.visible);
  child.setRestingMatrix(resting);
}

void Clip::insertTimelineChild(const DisplayObject::Ptr& child, int tag) {
  // Above every timeline child of a lower tag, below those of a higher tag; children
  // added by code stay above the timeline children they were added above.
  const auto& kids = children();
  size_t at = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    const int t = kids[i]->timelineLayer_;
    if (t < 0) continue;
    if (t > tag) {
      at = i;
      break;
    }
    at = i + 1;
  }
  insertChild(child, at);
  child->timelineLayer_ = tag;
}

// ---- pointer ----

Point Clip::mousePosition() const {
  return globalToLocal(engine_.input().pointer());
}

void Clip::startDrag() {
  engine_.input().startDrag(shared_from_this());
}

void Clip::stopDrag() {
  if (engine_.input().dragged().get() == this) engine_.input().stopDrag();
}

}  // namespace pv
