#include "shell/notice_banner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/fault.h"

namespace pv {

NoticeBanner::NoticeBanner(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  setPassesPointer(true);
  addFrameScript(totalFrames(), [this] {
    stop();
    removeFromParent();
  });
}

void NoticeBanner::show(const std::string& text) {
  text_ = text;
  // The content check makes sure of the note, its line and the line's one text.
  auto note = requiredChild(*this, "note");
  auto line = note ? requiredChild(*note, "line") : nullptr;
  Graphic* words = nullptr;
  if (line) {
    for (const auto& c : line->children())
      if ((words = c->asGraphic())) break;
    if (!words)
      reportFault(engine(), line->clipClass().where.str() + ": the notice line has no words");
  }
  if (words) {
    auto shapes = std::make_shared<std::vector<Shape>>(words->shapes());
    for (Shape& s : *shapes)
      if (s.kind == Shape::Kind::Text) s.text = text;
    words->setShapes(std::move(shapes));
  }

  // Sliding away: back down from the same height. Held: the full time again.
  const int shown = frameOf("shown"), leave = frameOf("leave");
  const int frame = currentFrame();
  if (frame > leave)
    gotoAndPlay(std::max(1, shown - (frame - leave)));
  else if (frame >= shown)
    gotoAndPlay(shown);
  play();
}

}  // namespace pv
