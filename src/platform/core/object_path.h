#pragma once
// Object paths: segments joined by dots, each finding the first object below the
// previous one (depth first, in drawing order) with that instance name, or, written
// "@ClassName", of that clip class. Examples: "continuebtn", "@Symbol126_212.obj".

#include <memory>
#include <optional>
#include <string>

#include "platform/core/display_object.h"
#include "platform/core/input.h"

namespace pv {

std::shared_ptr<DisplayObject> findPath(DisplayObject& from, const std::string& path);

// A stage point where the hit test really finds `object` (or something inside it), or
// nothing when it is covered, hidden or off the stage.
std::optional<Point> pointOn(const Input& input, const DisplayObject& object);

}  // namespace pv
