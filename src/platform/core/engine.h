#pragma once
// The engine of one run: the stage, the content library, the clip behaviours, the
// clock, timers, tweens, input and the trace. One loop turn handles input, then the
// timers that are due (in due order), then the content frame when it is due
// (timelines, then tweens); drawing follows when anything changed.

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/clip.h"
#include "platform/core/clock.h"
#include "platform/core/input.h"
#include "platform/core/library.h"
#include "platform/core/timers.h"
#include "platform/core/trace.h"
#include "platform/core/tweens.h"

namespace pv {

// Clip class name -> the C++ class that gives it behaviour (its frame scripts).
class Behaviours {
 public:
  using Factory = std::function<std::shared_ptr<Clip>(Engine&, const ClipClass&)>;

  void add(const std::string& className, Factory factory) { factories_[className] = factory; }
  template <class T>
  void add(const std::string& className) {
    add(className, [](Engine& e, const ClipClass& c) { return std::make_shared<T>(e, c); });
  }
  const Factory* find(const std::string& className) const {
    auto it = factories_.find(className);
    return it == factories_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Factory> factories_;
};

class Engine {
 public:
  static constexpr int kFramesPerSecond = 30;

  // `virtualClock` set: the run is headless and time moves only when asked to.
  Engine(Clock& clock, VirtualClock* virtualClock, std::ostream* traceSink = nullptr);
  // A headless engine with its own virtual clock (tests and benchmarks).
  explicit Engine(std::ostream* traceSink = nullptr);
  ~Engine();

  Library& library() { return library_; }
  Behaviours& behaviours() { return behaviours_; }
  Stage& stage() { return *stage_; }
  Timers& timers() { return timers_; }
  Tweens& tweens() { return tweens_; }
  Input& input() { return input_; }
  Trace& trace() { return trace_; }
  const Clock& clock() const { return clock_; }
  bool headless() const { return virtual_ != nullptr; }

  // A new clip of the class, with its behaviour, built at frame 1; its frame-1 script
  // runs when it is added to a parent. Unknown classes throw ContentError.
  std::shared_ptr<Clip> create(const std::string& className);

  // Runs the timers due now, then the content frame if it is due.
  void runDue();
  // Microseconds at which something is next due (a timer or the next content frame).
  int64_t nextDueUs() const;
  // Headless only: moves the virtual clock forward to `us`, running everything due on the
  // way, each at its own time.
  void advanceTo(int64_t us);
  void advanceBy(int64_t ms) { advanceTo(clock_.nowUs() + ms * 1000); }
  // Headless only: runs exactly n content frames (and the timers due before each).
  void runFrames(int n);

  // One content frame now: every playing clip on stage moves one frame (clips made
  // during the frame wait for the next), then the tweens are sampled.
  void contentFrame();

  // True when a content frame would change nothing: no clip on stage plays through more
  // than one frame and no tween runs. The window then sleeps until the next timer or
  // input instead of waking for every frame.
  bool framesIdle() const;
  // Real clock only: passes over the content frames that fell due while the frames were
  // idle (they would have done nothing), so the next one is due on the usual beat after
  // now rather than at once.
  void skipIdleFrames();

  // Runs the next content frame now, up to one beat ahead of when it is due, so that the
  // window can make its pictures while it waits to show it; returns the time (µs) it is
  // due. Runs nothing when that frame has run already (one frame ahead at most); returns
  // -1 and runs nothing when a timer falls due before the frame (it runs first).
  int64_t runFrameAhead();

  // A recorded window run keeps a headless run's times, so that its recording replays to
  // the same trace. runDueUntil runs everything due by `us`, each at its own time (the
  // clock held there, as a headless run reads it), and leaves the clock held at `us`, so
  // input handled next happens at that very time; releaseClock lets the clock run on.
  void runDueUntil(int64_t us);
  void holdClock(int64_t us) { clock_.hold(us); }
  void releaseClock() { clock_.release(); }
  // Input events, timers and content frames are each one step for `steps`.
  void setSteps(StepListener* steps);

  // Called when the loop should stop (the headless `quit`, the window closing).
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  int64_t frameDueUs(unsigned long index) const;
  // Before a frame that fell due at `now`.
  void catchUp(int64_t now);
  // No timer falls due before the next content frame.
  bool frameCanRunAhead() const;

  std::unique_ptr<VirtualClock> ownClock_;
  HeldClock clock_;
  VirtualClock* virtual_;
  Trace trace_;
  Library library_;
  Behaviours behaviours_;
  std::shared_ptr<Stage> stage_;
  Timers timers_;
  Tweens tweens_;
  Input input_;
  unsigned long frames_ = 0;
  bool quit_ = false;
  StepListener* steps_ = nullptr;
};

}  // namespace pv
