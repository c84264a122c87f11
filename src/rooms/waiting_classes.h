#pragma once
// Room classes whose behaviour is still to be written. Listed so that none of them
// passes as plain art unnoticed; a class leaves the list when its behaviour is
// registered. Every room class of the game has its behaviour today.

#include <vector>

namespace pv {

struct WaitingClass {
  const char* name;
  const char* what;
};

const std::vector<WaitingClass>& waitingClasses();

}  // namespace pv
