#include "shell/notice_banner.h"

#include <algorithm>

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
  auto note = child("note");
  replaceWords(note ? note->child("line") : nullptr, text);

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
