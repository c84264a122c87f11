/*
 * Plays a script as its lines arrive and moves the engine's clock itself for waits, frames and
 * drag steps. run() parses a line, offers the command to begin(), and passes it to execute()
 * unless begin() has used it up. Pointer commands go through pointFor(), which finds the stage
 * point, and pointer(), which feeds the input and lets the engine react. Failures travel as
 * exceptions, which run() turns into error_ and false; the commands before a bad line have already
 * taken effect by then.
 */
#include "platform/headless/script_runner.h"

#include <new>

#include "platform/core/echo.h"
#include "platform/core/object_path.h"
#include "platform/headless/script_lines.h"

namespace pv {

bool ScriptRunner::run(std::istream& in, const std::string& name) {
  ScriptLines lines(in);
  std::string line;
  try {
    // The quit test comes before the read, so no line is read after `quit`, even if the input is
    // still open.
    while (!engine_.quitRequested() && lines.next(line))
      if (auto c = parseScriptLine(line); c && !begin(&*c)) execute(*c);
  } catch (const std::bad_alloc&) {
    error_ = name + ":" + std::to_string(lines.number()) + ": out of memory";
    return false;
  } catch (const std::exception& e) {
    error_ = name + ":" + std::to_string(lines.number()) + ": " + e.what();
    return false;
  }
  try {
    // Only matters when the loop met no command; otherwise begun_ makes it return at once. An
    // error here belongs to no line, so the message has no number.
    begin(nullptr);
  } catch (const std::exception& e) {
    error_ = name + ": " + e.what();
    return false;
  }
  return true;
}

bool ScriptRunner::begin(const ScriptCommand* c) {
  // A `recorded` after the first command gets false here and so goes on to execute(), which
  // refuses it.
  if (begun_) return false;
  begun_ = true;
  const bool recorded = c && c->op == ScriptCommand::Op::Recorded;
  if (begin_) begin_(recorded ? c : nullptr);
  return recorded;
}

Point ScriptRunner::pointFor(const ScriptCommand& c, const std::string& path) {
  if (path.empty()) return Point{*c.x, *c.y};
  auto object = findPath(engine_.stage(), path);
  if (!object) throw ScriptError("no object at path " + echoed(path));
  auto p = pointOn(engine_.input(), *object);
  if (!p) throw ScriptError(echoed(path) + " is not reachable by the pointer (hidden or covered)");
  return *p;
}

void ScriptRunner::pointer(ScriptCommand::Op op, Point p) {
  Input& input = engine_.input();
  switch (op) {
    case ScriptCommand::Op::Tap:
      // No game time passes between the two halves of a tap; the engine runs what is due after
      // both.
      input.press(p);
      input.release(p);
      break;
    case ScriptCommand::Op::Press:
      input.press(p);
      break;
    case ScriptCommand::Op::Move:
      input.move(p);
      break;
    case ScriptCommand::Op::Release:
      input.release(p);
      break;
    default:
      break;
  }
  engine_.advanceBy(0);  // whatever the input made due now runs now
}

void ScriptRunner::execute(const ScriptCommand& c) {
  using Op = ScriptCommand::Op;
  switch (c.op) {
    case Op::Tap:
    case Op::Press:
    case Op::Move:
    case Op::Release:
      pointer(c.op, pointFor(c, c.path));
      break;
    case Op::Drag: {
      const Point from = pointFor(c, c.path);
      pointer(Op::Press, from);
      // The target may only become reachable while dragging (the dragged icon moves).
      auto target = findPath(engine_.stage(), c.toPath);
      if (!target) throw ScriptError("no object at path " + echoed(c.toPath));
      // The release aims at the middle of the target's bounds as they are after the press, without
      // asking pointOn whether the pointer reaches it: x 100 and width 40 give 120.
      const Rect box = target->bounds();
      const Point to{box.x + box.width / 2, box.y + box.height / 2};
      constexpr int kSteps = 6;  // about a fifth of a second, one content frame a step
      for (int i = 1; i <= kSteps; ++i) {
        pointer(Op::Move,
                {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps});
        engine_.runFrames(1);
      }
      pointer(Op::Release, to);
      break;
    }
    case Op::Leave:
      engine_.input().leave();
      engine_.advanceBy(0);
      break;
    case Op::Wait:
      engine_.advanceBy(c.amount);
      break;
    case Op::Frames:
      engine_.runFrames(static_cast<int>(c.amount));
      break;
    case Op::Shot:
      // An empty shot_ is a valid setup (ScriptPlayer passes nullptr), and calling it would throw
      // std::bad_function_call, with no useful message.
      if (!shot_) throw ScriptError("shots are not available in this run");
      shot_(c.path);
      break;
    case Op::Quit:
      engine_.requestQuit();
      break;
    case Op::Focus:
      // `focus in` does nothing here, nor does `focus out` when no persist function was set.
      if (c.path == "out" && persist_) persist_();
      break;
    case Op::Key:
    case Op::Size:
      break;  // the window's own: full screen, its pixels; nothing the game reads
    case Op::Recorded:
      throw ScriptError("recorded belongs on the first line of a recording");
  }
}

}  // namespace pv
