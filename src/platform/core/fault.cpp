/*
 * Looks up children that scripts need by name and reports a missing one with its content location,
 * class and name.
 */
#include "platform/core/fault.h"

#include <cassert>
#include <iostream>

#include "platform/core/echo.h"
#include "platform/core/engine.h"

namespace pv {

void reportFault(Engine& engine, const std::string& what) {
  std::cerr << "plumvale: fault: " << what << "\n";
  engine.trace().emit("fault", {{"what", what}});
  // The literal is a non-null pointer, so its negation is false; both messages are already out by
  // then.
  assert(!"the start-up content check makes sure of this");
}

std::shared_ptr<Clip> requiredChild(const Clip& parent, const std::string& name) {
  auto found = parent.child(name);
  if (!found)
    reportFault(parent.engine(), parent.clipClass().where.str() + ": " + parent.className() +
                                     " has no clip named " + echoed(name));
  return found;
}

}  // namespace pv
