#pragma once
// Reading the vector art of content files: colours, gradients, SVG-like paths and
// shapes. Every fault throws ContentError "file:line: what".

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/shape.h"

namespace pv {

Color parseColor(const nlohmann::json& v, const std::string& where);
Shape parseShape(const nlohmann::json& v, const std::string& file);
// Appends the shape to `out`, or all its copies when it has a "repeat": [count, dx, dy]
// (the shape drawn `count` times, each (dx, dy) on from the one before).
void appendShape(const nlohmann::json& v, const std::string& file, std::vector<Shape>& out);
std::vector<PathStep> parsePathData(const std::string& d, const std::string& where);

}  // namespace pv
