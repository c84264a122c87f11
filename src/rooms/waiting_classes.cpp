#include "rooms/waiting_classes.h"

namespace pv {

const std::vector<WaitingClass>& waitingClasses() {
  static const std::vector<WaitingClass> list = {
      {"papers", "slot group of the inspect window (no completion)"},
  };
  return list;
}

}  // namespace pv
