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
std::vector<PathStep> parsePathData(const std::string& d, const std::string& where);

}  // namespace pv
