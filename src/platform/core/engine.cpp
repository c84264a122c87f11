/*
 * Turns clock time into timer runs and content frames. The due time of a frame follows from its
 * number, so frames_ alone fixes the beat; nextDueUs picks the earlier of timer and frame, and
 * runDue runs what is due. advanceTo and runDueUntil repeat that pair, setting or holding the
 * clock at each due time first.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <vector>

namespace pv {

Engine::Engine(Clock& clock, VirtualClock* virtualClock, std::ostream* traceSink)
    : clock_(clock),
      virtual_(virtualClock),
      trace_(traceSink, [this] { return clock_.nowMs(); }),
      stage_(std::make_shared<Stage>()),
      timers_(clock_),
      tweens_(clock_),
      input_(*stage_, trace_) {}

// ownClock_ is declared before clock_ and virtual_, so the virtual clock exists when both are
// bound to it.
Engine::Engine(std::ostream* traceSink)
    : ownClock_(std::make_unique<VirtualClock>()),
      clock_(*ownClock_),
      virtual_(ownClock_.get()),
      trace_(traceSink, [this] { return clock_.nowMs(); }),
      stage_(std::make_shared<Stage>()),
      timers_(clock_),
      tweens_(clock_),
      input_(*stage_, trace_) {}

Engine::~Engine() {
  // Children may hold scripts that refer to the engine; let them go first.
  while (!stage_->children().empty()) stage_->removeChild(stage_->children().back().get());
}

std::shared_ptr<Clip> Engine::create(const std::string& className) {
  const ClipClass* cls = library_.find(className);
  if (!cls) throw ContentError("content: no clip class named " + className);
  std::shared_ptr<Clip> clip;
  if (const Behaviours::Factory* f = behaviours_.find(className))
    clip = (*f)(*this, *cls);
  else
    clip = std::make_shared<Clip>(*this, *cls);
  clip->build();
  return clip;
}

// Computed from the index instead of adding a rounded beat each time, so rounding never builds up:
// frames 1, 2 and 3 fall due at 33333, 66666 and 100000.
int64_t Engine::frameDueUs(unsigned long index) const {
  return static_cast<int64_t>(index) * 1000000 / kFramesPerSecond;
}

int64_t Engine::nextDueUs() const {
  const int64_t frame = frameDueUs(frames_ + 1);
  const int64_t timer = timers_.nextDueUs();
  return timer >= 0 && timer < frame ? timer : frame;
}

void Engine::runDue() {
  const int64_t now = clock_.nowUs();
  timers_.runDue(now);
  if (now >= frameDueUs(frames_ + 1)) {
    catchUp(now);
    contentFrame();
  }
}

// With frames_ at 10 and now at 1000000, frame 11 was due at 366666, over 250000 ago. frames_
// becomes 29, and the contentFrame that follows makes it 30, the frame due exactly now.
void Engine::catchUp(int64_t now) {
  // A real clock that fell far behind (a stall, a debugger) skips ahead instead of
  // racing through the missed frames.
  if (!virtual_ && now - frameDueUs(frames_ + 1) > 250000)
    frames_ = static_cast<unsigned long>(now * kFramesPerSecond / 1000000) - 1;
}

int64_t Engine::runFrameAhead() {
  const int64_t now = clock_.nowUs();
  if (frameDueUs(frames_) > now) return frameDueUs(frames_);  // shown yet to come
  if (!frameCanRunAhead()) return -1;
  catchUp(now);
  // The frame runs at its beat, as far as anything in it can tell.
  struct Held {
    // A destructor releases the clock, so it also runs on again when a frame script throws.
    HeldClock& clock;
    ~Held() { clock.release(); }
  } held{clock_};
  clock_.hold(std::max(now, frameDueUs(frames_ + 1)));
  contentFrame();
  return frameDueUs(frames_);
}

bool Engine::frameCanRunAhead() const {
  const int64_t timer = timers_.nextDueUs();
  // A timer due at the same instant as the frame also blocks it, because runDue puts timers first.
  return timer < 0 || timer > frameDueUs(frames_ + 1);
}

void Engine::advanceTo(int64_t us) {
  if (!virtual_) return;
  while (!quit_) {
    const int64_t next = nextDueUs();
    if (next > us) break;
    // Something overdue runs at the present time; the max keeps the virtual clock from going back.
    virtual_->set(std::max(next, clock_.nowUs()));
    runDue();
  }
  if (clock_.nowUs() < us) virtual_->set(us);
}

void Engine::runDueUntil(int64_t us) {
  while (!quit_) {
    const int64_t next = nextDueUs();
    if (next > us) break;
    clock_.hold(next);
    runDue();
  }
  clock_.hold(us);
}

void Engine::runFrames(int n) {
  // The target is worked out anew each turn, since the frame just run has raised frames_.
  for (int i = 0; i < n && !quit_; ++i) advanceTo(frameDueUs(frames_ + 1));
}

bool Engine::framesIdle() const {
  if (tweens_.busy()) return false;
  std::vector<const DisplayObject*> todo{stage_.get()};
  while (!todo.empty()) {
    const DisplayObject* o = todo.back();
    todo.pop_back();
    if (Clip* c = const_cast<DisplayObject*>(o)->asClip();
        c && c->isPlaying() && c->totalFrames() > 1)
      return false;
    for (const auto& kid : o->children()) todo.push_back(kid.get());
  }
  return true;
}

void Engine::skipIdleFrames() {
  if (virtual_) return;
  const auto passed = static_cast<unsigned long>(clock_.nowUs() * kFramesPerSecond / 1000000);
  // At 1010000 passed is 30, so frame 31 is next, due at 1033333. The max keeps a frame that
  // already ran ahead from running twice.
  frames_ = std::max(frames_, passed);
}

void Engine::setSteps(StepListener* steps) {
  steps_ = steps;
  timers_.setSteps(steps);
  input_.setSteps(steps);
}

void Engine::contentFrame() {
  StepScope step(steps_);
  ++frames_;
  // Snapshot first: clips made while this frame runs start moving on the next one.
  std::vector<std::weak_ptr<Clip>> clips;
  std::vector<DisplayObject*> todo{stage_.get()};
  while (!todo.empty()) {
    DisplayObject* o = todo.back();
    todo.pop_back();
    if (Clip* c = o->asClip())
      clips.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
    const auto& kids = o->children();
    // Pushed in reverse, so the stack yields the first child first and clips advance parent before
    // child.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.push_back(it->get());
  }
  for (const auto& weak : clips) {
    auto c = weak.lock();
    // Checked again at its turn: a script run earlier in this loop may have stopped, removed or
    // destroyed the clip.
    if (c && c->isPlaying() && c->onStage()) c->advance();
  }
  tweens_.update();
}

}  // namespace pv
