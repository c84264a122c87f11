#pragma once
// One step of the game: everything a single input event, a single timer or a single
// content frame does, start to end. The engine marks where a step begins and ends; the
// progress record listens and commits what the step changed as one whole, so a game
// killed at any moment keeps all of a step or none of it.

namespace pv {

class StepListener {
 public:
  virtual ~StepListener() = default;
  virtual void stepBegins() = 0;
  virtual void stepEnds() = 0;
};

// Marks one step for as long as it lives; steps inside steps count as the outer one.
class StepScope {
 public:
  explicit StepScope(StepListener* listener) : listener_(listener) {
    if (listener_) listener_->stepBegins();
  }
  ~StepScope() {
    if (listener_) listener_->stepEnds();
  }
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  StepListener* listener_;
};

}  // namespace pv
