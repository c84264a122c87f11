/*
 * Reads a whole script up front, then plays it on the engine's timers. resume() is the loop: it
 * hands commands to the ScriptRunner until a wait, a run of frames or a drag sets a timer and
 * returns, and the timer's callback later calls resume() again, which goes on from next_. A drag
 * takes its own path through dragStep(), which sets one timer after another until the release. The
 * callbacks hold a plain `this`, so the player must outlive the timers it has set.
 */
#include "platform/headless/script_player.h"

#include "platform/core/echo.h"
#include "platform/core/engine.h"
#include "platform/core/object_path.h"
#include "platform/headless/script_lines.h"

namespace pv {
namespace {

// A drag moves in six steps, one content frame apart, as the headless runner moves it.
constexpr int kDragSteps = 6;

// Milliseconds that hold `frames` whole content frames (a frame is 33 1/3 ms).
int framesMs(long frames) {
  // Rounds up, so the wait is not shorter than the frames: at 30 frames a second one frame gives
  // 1029 / 30 = 34 ms, and three give 3029 / 30 = 100 ms.
  return static_cast<int>((frames * 1000 + Engine::kFramesPerSecond - 1) /
                          Engine::kFramesPerSecond);
}

}  // namespace

ScriptPlayer::ScriptPlayer(Engine& engine, std::istream& in, const std::string& name)
    : engine_(engine), runner_(engine, nullptr), name_(name) {
  ScriptLines lines(in);
  std::string text;
  try {
    while (lines.next(text))
      if (auto c = parseScriptLine(text)) commands_.push_back(Line{lines.number(), *c});
  } catch (const ScriptError& e) {
    throw ScriptError(name + ":" + std::to_string(lines.number()) + ": " + e.what());
  }
}

const ScriptCommand* ScriptPlayer::recorded() const {
  if (commands_.empty() || commands_.front().command.op != ScriptCommand::Op::Recorded)
    return nullptr;
  return &commands_.front().command;
}

void ScriptPlayer::start(std::function<void(const std::string&)> failed) {
  failed_ = std::move(failed);
  // A `recorded` line is skipped because the runner's execute() throws on it.
  next_ = recorded() ? 1 : 0;
  resume();
}

void ScriptPlayer::resume() {
  using Op = ScriptCommand::Op;
  while (next_ < commands_.size() && !engine_.quitRequested()) {
    // next_ moves on before the command runs, so a timer set below resumes at the command after
    // this one.
    const Line& line = commands_[next_++];
    const ScriptCommand& c = line.command;
    try {
      switch (c.op) {
        case Op::Wait:
          engine_.timers().after(static_cast<int>(c.amount), [this] { resume(); });
          return;
        case Op::Frames:
          engine_.timers().after(framesMs(c.amount), [this] { resume(); });
          return;
        case Op::Drag: {
          const Point from = runner_.pointFor(c, c.path);
          runner_.pointer(Op::Press, from);
          auto target = findPath(engine_.stage(), c.toPath);
          if (!target) throw ScriptError("no object at path " + echoed(c.toPath));
          const Rect box = target->bounds();
          dragStep(from, {box.x + box.width / 2, box.y + box.height / 2}, 1);
          return;
        }
        default:
          runner_.execute(c);
      }
    } catch (const std::exception& e) {
      // Moving to the end makes done() true and leaves a later resume() no command to run.
      next_ = commands_.size();
      if (failed_) failed_(name_ + ":" + std::to_string(line.number) + ": " + e.what());
      engine_.requestQuit();
      return;
    }
  }
  if (next_ >= commands_.size()) engine_.requestQuit();
}

void ScriptPlayer::dragStep(Point from, Point to, int step) {
  // Each step moves now, and a content frame passes before the next (or the release).
  using Op = ScriptCommand::Op;
  // Measured from the start point each time, so rounding does not add up: from x 0 to x 60 the
  // steps are 10, 20 and so on, and step 6 lands on 60.
  runner_.pointer(Op::Move, {from.x + (to.x - from.x) * step / kDragSteps,
                             from.y + (to.y - from.y) * step / kDragSteps});
  engine_.timers().after(framesMs(1), [this, from, to, step] {
    if (step < kDragSteps) {
      dragStep(from, to, step + 1);
      return;
    }
    runner_.pointer(Op::Release, to);
    resume();
  });
}

}  // namespace pv
