#pragma once
// A timeline clip: numbered frames (from 1), labels, a script per frame, and children
// that the class's keyframes place. Entering a frame, by playing or by a jump:
//   1. reconcile children: a child whose run continues stays the same object, children
//      whose run ended are removed, new runs create new children at their frame 1;
//   2. run this clip's script for the frame;
//   3. run the frame-1 script of each child made in step 1, in drawing order, unless a
//      script has already moved that child.
// A jump made inside a frame script completes before it returns; the entry it
// interrupted then does no more work for the frame it left.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clip_class.h"
#include "platform/core/display_object.h"

namespace pv {

class Engine;

class Clip : public DisplayObject {
 public:
  using Ptr = std::shared_ptr<Clip>;
  using Script = std::function<void()>;

  Clip(Engine& engine, const ClipClass& cls);
  ~Clip() override;

  Clip* asClip() override { return this; }
  const std::string& className() const override { return class_.name; }
  const ClipClass& clipClass() const { return class_; }
  Engine& engine() const { return engine_; }

  // Timeline.
  int currentFrame() const { return frame_; }
  int totalFrames() const { return class_.frames; }
  std::string currentLabel() const { return class_.labelAt(frame_); }
  int frameOf(const std::string& label) const { return class_.frameOf(label); }
  bool isPlaying() const { return playing_; }
  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // Label jumps. The content checks catch the labels in use, so an unknown one is a
  // fault (reportFault); the clip then stays where it is.
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(const std::string& label);
  // One script a frame, on a frame the clip has; anything else throws ContentError
  // "file:line: ..." naming the class and the frame.
  void addFrameScript(int frame, Script script);

  // Moves one frame on (wrapping after the last); called by the engine for playing clips.
  void advance();

  // Frame-1 start of a clip made at run time: reconciled already, its scripts not yet run.
  // Adding such a clip with addChild anywhere on the stage runs this at once.
  void start();
  bool started() const { return started_; }

  // Pointer position in this clip's coordinates.
  Point mousePosition() const;
  void startDrag();
  void stopDrag();

  // Named clips traced on every frame they show ({"ev":"frame","clip":traceName,...}).
  void setTraceName(std::string name) { traceName_ = std::move(name); }

  // Builds frame 1's children without running scripts. Called once by the engine.
  void build();

 private:
  struct Slot {  // what one layer currently shows
    std::shared_ptr<Clip> child;
    int childRun = -1;
    int childKey = -1;
    std::shared_ptr<Graphic> graphic;
  };

  int labelledFrame(const std::string& label) const;  // 0, reported, when unknown
  void enterFrame(int frame);
  void reconcile(int frame);
  void reconcileLayer(size_t layer, int frame);
  void applyKeyTransform(Clip& child, const Layer& layer, int key, int frame);
  void insertTimelineChild(const DisplayObject::Ptr& child, int tag);
  void runPendingStarts();
  void traceFrame();

  Engine& engine_;
  const ClipClass& class_;
  int frame_ = 1;
  bool playing_ = true;
  bool started_ = false;
  unsigned long entry_ = 0;  // grows with every frame entry, to notice nested jumps
  std::map<int, Script> scripts_;
  std::vector<Slot> slots_;
  std::vector<std::weak_ptr<Clip>> pendingStarts_;
  std::string traceName_;
};

}  // namespace pv
