#pragma once
// Time-based tweens of x, y, scaleX, scaleY and rotation, with visibility set at the
// end, sampled at every content frame. A new tween on an object takes over the
// properties it names from the object's running tweens; a tween left with nothing to
// animate is dropped without its completion. While an object tweens, its resting matrix
// (display_object.h) is where its tweens will leave it.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>

#include "platform/core/clock.h"
#include "platform/core/display_object.h"

namespace pv {

enum class Ease { Linear, BackOut };

double applyEase(Ease ease, double t);  // t in 0..1

// What to animate to; unset properties are left alone.
//   TweenTarget().toX(400).toScale(1.01).visibleAtEnd(false)
struct TweenTarget {
  std::optional<double> x, y, scaleX, scaleY, rotation;
  std::optional<bool> visible;  // set when the tween ends

  TweenTarget& toX(double v) { return x = v, *this; }
  TweenTarget& toY(double v) { return y = v, *this; }
  TweenTarget& toScale(double v) { return scaleX = scaleY = v, *this; }
  TweenTarget& toRotation(double v) { return rotation = v, *this; }
  TweenTarget& visibleAtEnd(bool v) { return visible = v, *this; }
};

class Tweens {
 public:
  explicit Tweens(const Clock& clock) : clock_(clock) {}

  // A zero (or negative) duration applies the end values and completes at once.
  void to(const std::shared_ptr<DisplayObject>& object, int durationMs, const TweenTarget& target,
          Ease ease = Ease::Linear, std::function<void()> onComplete = nullptr);

  // Samples every running tween at the clock's time; finished ones complete in the order
  // they were started.
  void update();
  bool busy() const { return !running_.empty(); }
  size_t size() const { return running_.size(); }

 private:
  enum Prop { X, Y, ScaleX, ScaleY, Rotation, PropCount };
  struct Channel {
    bool on = false;
    double from = 0, to = 0;
  };
  struct Tween {
    std::weak_ptr<DisplayObject> object;
    int64_t startUs, durationUs;
    Ease ease;
    Channel props[PropCount];
    std::optional<bool> visible;
    std::function<void()> onComplete;
    bool empty() const;
  };

  static void apply(DisplayObject& o, const Tween& t, double k);
  // Sets the object's resting matrix from its running tweens (none when there are none).
  void noteResting(DisplayObject& o) const;

  const Clock& clock_;
  std::list<Tween> running_;
};

}  // namespace pv
