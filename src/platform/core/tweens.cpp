/*
 * Moves display objects over time. Starting a tween records the current values as its origin and
 * strips the same properties from the object's older tweens, so at most one running tween drives a
 * property. Each update then samples the clock, writes the eased values and retires what has
 * finished or lost its object.
 */
#include "platform/core/tweens.h"

#include <vector>

namespace pv {

// BackOut passes the target and returns: t 0 gives 0, t 0.5 gives about 1.088 and t 1 gives 1.
double applyEase(Ease ease, double t) {
  if (ease == Ease::Linear) return t;
  const double s = 1.70158;  // the usual back-out overshoot
  const double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

bool Tweens::Tween::empty() const {
  for (const Channel& c : props)
    if (c.on) return false;
  return !visible.has_value();
}

void Tweens::apply(DisplayObject& o, const Tween& t, double k) {
  auto at = [&](Prop p) { return t.props[p].from + (t.props[p].to - t.props[p].from) * k; };
  if (t.props[X].on) o.setX(at(X));
  if (t.props[Y].on) o.setY(at(Y));
  if (t.props[ScaleX].on) o.setScaleX(at(ScaleX));
  if (t.props[ScaleY].on) o.setScaleY(at(ScaleY));
  if (t.props[Rotation].on) o.setRotation(at(Rotation));
}

// Properties that are not tweening keep their current value in the matrix. A tween that only
// changes visibility does not count as moving. Must be called after each change to running_ that
// affects the object.
void Tweens::noteResting(DisplayObject& o) const {
  double end[PropCount] = {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation()};
  bool moving = false;
  for (const Tween& t : running_) {
    if (t.object.lock().get() != &o) continue;
    for (int p = 0; p < PropCount; ++p)
      if (t.props[p].on) {
        end[p] = t.props[p].to;
        moving = true;
      }
  }
  o.setRestingMatrix(moving ? std::optional<Matrix>(Matrix::fromTransform(
                                  end[X], end[Y], end[ScaleX], end[ScaleY], end[Rotation]))
                            : std::nullopt);
}

void Tweens::to(const std::shared_ptr<DisplayObject>& object, int durationMs,
                const TweenTarget& target, Ease ease, std::function<void()> onComplete) {
  if (!object) return;
  const std::optional<double> wanted[PropCount] = {target.x, target.y, target.scaleX, target.scaleY,
                                                   target.rotation};
  const double current[PropCount] = {object->x(), object->y(), object->scaleX(), object->scaleY(),
                                     object->rotation()};

  // Take the named properties over from this object's running tweens.
  for (auto it = running_.begin(); it != running_.end();) {
    if (it->object.lock() == object) {
      for (int p = 0; p < PropCount; ++p)
        if (wanted[p]) it->props[p].on = false;
      if (target.visible) it->visible.reset();
      if (it->empty()) {
        it = running_.erase(it);
        continue;
      }
    }
    ++it;
  }

  Tween t;
  t.object = object;
  t.startUs = clock_.nowUs();
  t.durationUs = static_cast<int64_t>(durationMs) * 1000;
  t.ease = ease;
  for (int p = 0; p < PropCount; ++p)
    if (wanted[p]) t.props[p] = Channel{true, current[p], *wanted[p]};
  t.visible = target.visible;
  t.onComplete = std::move(onComplete);

  // Finishes here without joining running_, which also keeps update from dividing by a zero
  // duration. Older tweens of the object's other properties go on.
  if (t.durationUs <= 0) {
    apply(*object, t, 1.0);
    if (t.visible) object->setVisible(*t.visible);
    noteResting(*object);
    if (t.onComplete) t.onComplete();
    return;
  }
  running_.push_back(std::move(t));
  noteResting(*object);
}

void Tweens::update() {
  const int64_t now = clock_.nowUs();
  std::vector<std::function<void()>> done;
  for (auto it = running_.begin(); it != running_.end();) {
    std::shared_ptr<DisplayObject> o = it->object.lock();
    if (!o) {
      it = running_.erase(it);
      continue;
    }
    // Capped at 1, so a late frame lands on the end: 50 ms into a 200 ms tween gives 0.25, 300 ms
    // gives 1.
    const double t = std::min(1.0, static_cast<double>(now - it->startUs) / it->durationUs);
    apply(*o, *it, applyEase(it->ease, t));
    if (t >= 1.0) {
      if (it->visible) o->setVisible(*it->visible);
      // The callback is moved out before the erase destroys its tween.
      if (it->onComplete) done.push_back(std::move(it->onComplete));
      it = running_.erase(it);
      // Follows the erase so that the finished tween no longer counts.
      noteResting(*o);
    } else {
      ++it;
    }
  }
  // Completions run after every tween was sampled: one may start new tweens.
  for (auto& fn : done) fn();
}

}  // namespace pv
