/*
 * Hands out an empty list, built once on the first call.
 */
#include "rooms/waiting_classes.h"

namespace pv {

const std::vector<WaitingClass>& waitingClasses() {
  static const std::vector<WaitingClass> list = {};
  return list;
}

}  // namespace pv
