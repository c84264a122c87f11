#pragma once
// The device-space box around everything a subtree draws: what a picture of it must
// hold. Unlike DisplayObject::bounds it leaves out hidden objects, follows clip
// rectangles, and measures text by its glyphs rather than its box.

#include <optional>

#include "platform/core/display_object.h"
#include "platform/render/shape_painter.h"

namespace pv {

// `toDevice` maps the object's own space to the device. Nothing drawn: nullopt.
// `ownClip` false leaves out the object's own clip rectangle (its descendants' still cut).
std::optional<Rect> subtreeBounds(const DisplayObject& object, const Matrix& toDevice,
                                  ShapePainter& painter, bool ownClip = true);

// Is the object drawn at all (visible, not fully transparent, not squashed flat)?
bool drawsAnything(const DisplayObject& object);

}  // namespace pv
