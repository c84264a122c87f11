#include "shell/notice_banner.h"

#include <algorithm>

#include "platform/core/fault.h"
#include "shell/clip_words.h"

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
  if (line && !replaceWords(line, text))
    reportFault(engine(), line->clipClass().where.str() + ": the notice line has no words");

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
