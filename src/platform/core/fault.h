#pragma once
// What the start-up content check makes sure of, found missing at run time: a child that
// a script reaches by name, a frame label it goes to. Such a gap is a fault of the content
// or of the code, never a case to pass over quietly. A debug build stops at the assertion;
// a release build writes one line to the trace ({"ev":"fault","what":...}) and one to
// standard error, and the game carries on without the missing part.

#include <memory>
#include <string>

#include "platform/core/clip.h"

namespace pv {

class Engine;

// `what` says what is missing and where, in one line.
void reportFault(Engine& engine, const std::string& what);

// The child `name` of `parent`, which the content check guarantees; reported and null
// when it is not there.
std::shared_ptr<Clip> requiredChild(const Clip& parent, const std::string& name);

}  // namespace pv
