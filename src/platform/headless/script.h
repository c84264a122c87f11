#pragma once
// The headless script: plain text, one command a line, "#" starts a comment.
//   tap|press|move|release X Y      at stage coordinates
//   tap|press|move|release PATH     at a point where the hit test finds PATH
//   drag PATH to PATH               press on the first, move over, release on the second
//   leave                           the pointer leaves the stage
//   wait MS                         let MS milliseconds of game time pass
//   frames N                        let N content frames pass
//   shot FILE.png                   write a screenshot
//   quit                            end as a player closing the program would

#include <optional>
#include <stdexcept>
#include <string>

namespace pv {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptCommand {
  enum class Op { Tap, Press, Move, Release, Drag, Leave, Wait, Frames, Shot, Quit };
  Op op = Op::Tap;
  std::string path;    // pointer commands by path, drag source, shot file
  std::string toPath;  // drag target
  std::optional<double> x, y;
  long amount = 0;  // wait milliseconds, frames count
};

// Parses one line; nullopt for blank and comment lines. Throws ScriptError with a
// message that names what is wrong (the caller adds file and line).
std::optional<ScriptCommand> parseScriptLine(const std::string& line);

}  // namespace pv
