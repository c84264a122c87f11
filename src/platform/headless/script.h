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
//   key NAME                        a key pressed (F11: full screen, in a window)
//   focus in|out                    the window got or lost the focus (out: the game saves)
//   size W H                        the window's new size in pixels
//   recorded version V content C seed N
//                                   first line of a recording: the game it was made with

#include <optional>
#include <stdexcept>
#include <string>

namespace pv {

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptCommand {
  enum class Op {
    Tap,
    Press,
    Move,
    Release,
    Drag,
    Leave,
    Wait,
    Frames,
    Shot,
    Quit,
    Key,
    Focus,
    Size,
    Recorded
  };
  Op op = Op::Tap;
  std::string path;            // pointer commands by path, drag source, shot file, key name,
                               // focus "in" or "out", recorded version
  std::string toPath;          // drag target, recorded content hash
  std::optional<double> x, y;  // also a size's width and height
  long amount = 0;             // wait milliseconds, frames count, recorded seed
};

// Parses one line; nullopt for blank and comment lines. Throws ScriptError with a
// message that names what is wrong (the caller adds file and line).
std::optional<ScriptCommand> parseScriptLine(const std::string& line);

}  // namespace pv
