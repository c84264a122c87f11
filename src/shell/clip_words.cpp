/*
 * Puts new words into a clip by finding the first direct child that is a Graphic and replacing the
 * text in its shapes.
 */
#include "shell/clip_words.h"

#include <vector>

#include "platform/core/clip.h"

namespace pv {

bool replaceWords(const std::shared_ptr<Clip>& clip, const std::string& text) {
  if (!clip) return false;
  Graphic* words = nullptr;
  for (const auto& c : clip->children())
    if ((words = c->asGraphic())) break;
  if (!words) return false;
  // The edit is made on a copy, which then replaces the whole list.
  auto shapes = std::make_shared<std::vector<Shape>>(words->shapes());
  for (Shape& s : *shapes)
    if (s.kind == Shape::Kind::Text) s.text = text;
  words->setShapes(std::move(shapes));
  return true;
}

}  // namespace pv
