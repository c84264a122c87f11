#pragma once
// The hit boxes (shapeHitBox) and the drawn boxes (shapeBounds) of a list of shapes, each
// made once per list. The library's
// keyframes share their shape lists among every object they place, so walking back into
// a room finds its boxes already made.

#include <memory>
#include <vector>

#include "platform/core/shape.h"

namespace pv {

using ShapeList = std::shared_ptr<const std::vector<Shape>>;
using HitBoxList = std::shared_ptr<const std::vector<Rect>>;

HitBoxList hitBoxesOf(const ShapeList& shapes);
HitBoxList drawnBoxesOf(const ShapeList& shapes);

}  // namespace pv
