#pragma once
// The words of a clip drawn as one text shape (a note's line, a count on a screen),
// replaced by the code while the shape keeps its font, colour and box.

#include <memory>
#include <string>

namespace pv {

class Clip;

// False when `clip` is null or draws no text shape.
bool replaceWords(const std::shared_ptr<Clip>& clip, const std::string& text);

}  // namespace pv
