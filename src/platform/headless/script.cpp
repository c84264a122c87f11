#include "platform/headless/script.h"

#include <map>
#include <sstream>
#include <vector>

namespace pv {
namespace {

using Op = ScriptCommand::Op;

bool asNumber(const std::string& s, double& out) {
  try {
    size_t used = 0;
    out = std::stod(s, &used);
    return used == s.size();
  } catch (const std::exception&) {
    return false;
  }
}

long wholeNumber(const std::string& s, const std::string& what) {
  double v = 0;
  if (!asNumber(s, v) || v < 0 || v != static_cast<long>(v))
    throw ScriptError(what + " needs a whole number, not \"" + s + "\"");
  return static_cast<long>(v);
}

}  // namespace

std::optional<ScriptCommand> parseScriptLine(const std::string& raw) {
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.empty()) return std::nullopt;

  static const std::map<std::string, Op> ops = {
      {"tap", Op::Tap},   {"press", Op::Press}, {"move", Op::Move}, {"release", Op::Release},
      {"drag", Op::Drag}, {"leave", Op::Leave}, {"wait", Op::Wait}, {"frames", Op::Frames},
      {"shot", Op::Shot}, {"quit", Op::Quit}};
  auto op = ops.find(words[0]);
  if (op == ops.end()) throw ScriptError("unknown command \"" + words[0] + "\"");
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
      double x = 0, y = 0;
      if (words.size() == 3 && asNumber(words[1], x) && asNumber(words[2], y)) {
        c.x = x;
        c.y = y;
      } else if (words.size() == 2 && !asNumber(words[1], x)) {
        c.path = words[1];
      } else {
        throw ScriptError(name + " expects: X Y, or an object path");
      }
      break;
    }
    case Op::Drag:
      expect(4, "PATH to PATH");
      if (words[2] != "to") throw ScriptError("drag expects: PATH to PATH");
      c.path = words[1];
      c.toPath = words[3];
      break;
    case Op::Wait:
      expect(2, "MS");
      c.amount = wholeNumber(words[1], "wait");
      break;
    case Op::Frames:
      expect(2, "N");
      c.amount = wholeNumber(words[1], "frames");
      break;
    case Op::Shot:
      expect(2, "FILE.png");
      if (words[1].size() < 5 || words[1].substr(words[1].size() - 4) != ".png")
        throw ScriptError("shot expects a file name ending in .png");
      c.path = words[1];
      break;
    case Op::Leave:
    case Op::Quit:
      expect(1, "no arguments");
      break;
  }
  return c;
}

}  // namespace pv
