#pragma once
// Lines of a script as they arrive, each within a length far above any real script's,
// so a line of gigabytes is refused before it is held, and a script that cannot be read
// (a folder, a failing disk) is an error rather than an early end.

#include <istream>
#include <string>

namespace pv {

inline constexpr size_t kMaxScriptLineBytes = 10000;

class ScriptLines {
 public:
  explicit ScriptLines(std::istream& in) : in_(in) {}

  // The next line into `line`, without its newline; false at the end of the script.
  // Throws ScriptError for a line over the limit and for a read that failed; number()
  // is then the line it stopped on.
  bool next(std::string& line);
  int number() const { return number_; }

 private:
  std::istream& in_;
  int number_ = 0;
};

}  // namespace pv
