/*
 * Turns one line of a headless script into a ScriptCommand, or into nothing when no word is left
 * on it. The line is cut at the first "#" and split on whitespace; the first word picks the
 * operation, and a switch checks the arguments and fills in the fields that operation uses.
 * Whatever does not fit throws ScriptError, so a returned command has the right number of
 * arguments and numbers that passed their range check. One line does not affect the next: whether
 * a command suits its place in the script is for the code that runs it.
 */
#include "platform/headless/script.h"

#include <map>
#include <sstream>
#include <vector>

#include "platform/core/checked_number.h"
#include "platform/core/echo.h"

namespace pv {
namespace {

using Op = ScriptCommand::Op;

// An hour of game time is far more than any script needs between two commands, and
// takes the headless clock about a second.
constexpr NumberRange kWaitMs{0, 3600000, true};
constexpr NumberRange kFrameCount{0, 108000, true};  // an hour at 30 frames a second
// Points well off the 800 x 480 stage are allowed (they hit nothing), not beyond.
constexpr NumberRange kStagePoint{-100000, 100000};
constexpr NumberRange kWindowSide{1, 100000, true};
constexpr NumberRange kSeed{1, 2147483647, true};  // as --seed takes it

// A path of the real content is a few dozen bytes.
constexpr size_t kMaxPathBytes = 1000;

// Returns the very reference it was given, which the callers copy into the command. A word of 1000
// bytes passes and one of 1001 throws, with only its length in the message.
const std::string& objectPath(const std::string& word) {
  if (word.size() > kMaxPathBytes)
    throw ScriptError("an object path of " + std::to_string(word.size()) +
                      " bytes is longer than the " + std::to_string(kMaxPathBytes) + " allowed");
  return word;
}

// Only tells a coordinate from a path and checks no range: `tap 200000 5` still counts as
// coordinates, and number() then refuses the 200000.
bool isNumber(const std::string& s) {
  return decimalNumber(s).has_value();
}

// Turns checkedNumber's std::invalid_argument into ScriptError, the type ScriptPlayer's
// constructor catches to add the script's name and line.
double number(const std::string& s, const NumberRange& range, const std::string& what) {
  try {
    return checkedNumber(s, range, what);
  } catch (const std::invalid_argument& e) {
    throw ScriptError(e.what());
  }
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
  // Without a "#", find returns npos and the whole line is kept. The cut ignores word boundaries:
  // `tap a#b` is read as `tap a`.
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return std::nullopt;

  static const std::map<std::string, Op> ops = {
      {"tap", Op::Tap},   {"press", Op::Press},      {"move", Op::Move}, {"release", Op::Release},
      {"drag", Op::Drag}, {"leave", Op::Leave},      {"wait", Op::Wait}, {"frames", Op::Frames},
      {"shot", Op::Shot}, {"quit", Op::Quit},        {"key", Op::Key},   {"focus", Op::Focus},
      {"size", Op::Size}, {"recorded", Op::Recorded}};
  auto op = ops.find(words[0]);
  if (op == ops.end()) throw ScriptError("unknown command " + echoed(words[0]));
  ScriptCommand c;
  c.op = op->second;
  const std::string& name = words[0];
  auto expect = [&](size_t n, const char* usage) {
    if (words.size() != n) throw ScriptError(name + " expects: " + usage);
  };

  switch (c.op) {
    case Op::Tap:
    case Op::Press:
    case Op::Move:
    case Op::Release: {
      // A single number fits neither form, so `tap 5` is reported as an error rather than looked
      // up as an object called 5.
      if (words.size() == 3 && isNumber(words[1]) && isNumber(words[2])) {
        c.x = number(words[1], kStagePoint, name + " X");
        c.y = number(words[2], kStagePoint, name + " Y");
      } else if (words.size() == 2 && !isNumber(words[1])) {
        // x and y stay unset here. ScriptRunner::pointFor counts on this split: an empty path
        // means both coordinates are there.
        c.path = objectPath(words[1]);
      } else {
        throw ScriptError(name + " expects: X Y, or an object path");
      }
      break;
    }
    case Op::Drag:
      expect(4, "PATH to PATH");
      if (words[2] != "to") throw ScriptError("drag expects: PATH to PATH");
      c.path = objectPath(words[1]);
      c.toPath = objectPath(words[3]);
      break;
    case Op::Wait:
      expect(2, "MS");
      c.amount = static_cast<long>(number(words[1], kWaitMs, "wait"));
      break;
    case Op::Frames:
      expect(2, "N");
      c.amount = static_cast<long>(number(words[1], kFrameCount, "frames"));
      break;
    case Op::Shot:
      expect(2, "FILE.png");
      // The size test comes first so that the subtraction cannot wrap around; it also refuses a
      // bare `.png`. The ending is compared by case, so `a.PNG` is refused.
      if (words[1].size() < 5 || words[1].substr(words[1].size() - 4) != ".png")
        throw ScriptError("shot expects a file name ending in .png");
      c.path = words[1];
      break;
    case Op::Leave:
    case Op::Quit:
      expect(1, "no arguments");
      break;
    case Op::Key:
      expect(2, "NAME");
      c.path = words[1];
      break;
    case Op::Focus:
      expect(2, "in or out");
      if (words[1] != "in" && words[1] != "out") throw ScriptError("focus expects: in or out");
      c.path = words[1];
      break;
    case Op::Size:
      expect(3, "W H");
      c.x = number(words[1], kWindowSide, "size W");
      c.y = number(words[2], kWindowSide, "size H");
      break;
    case Op::Recorded:
      // The count is tested first, so the indexes after it exist.
      if (words.size() != 7 || words[1] != "version" || words[3] != "content" || words[5] != "seed")
        throw ScriptError("recorded expects: version V content C seed N");
      c.path = words[2];
      c.toPath = words[4];
      c.amount = static_cast<long>(number(words[6], kSeed, "recorded seed"));
      break;
  }
  return c;
}

}  // namespace pv
