#pragma once
// The end screen's score (`score`): worked out from the seconds played, shown in the
// five digit clips L1 to L5 of the display `scoremc`, and written to the trace
// ({"ev":"score","digits":"01234"}).

#include <string>

namespace pv {

class Clip;

class EndScore {
 public:
  // Shows the score of `seconds` on the root's score display.
  void show(Clip& root, int seconds);
  // The score as text; empty before the end screen.
  const std::string& text() const { return score_; }

 private:
  std::string score_;
};

}  // namespace pv
