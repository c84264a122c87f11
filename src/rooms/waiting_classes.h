#pragma once
// The room classes whose behaviour a later change writes: locks, panel hotspots, dial
// and sequence panels, the nest and its eggs, the token puzzles and the escape door.
// Listed so that none of them passes as plain art unnoticed; a class leaves the list when
// its behaviour is registered.

#include <vector>

namespace pv {

struct WaitingClass {
  const char* name;
  const char* what;
};

const std::vector<WaitingClass>& waitingClasses();

}  // namespace pv
