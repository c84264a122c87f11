#pragma once
// `NoticeBanner`: a paper note that slides in at the top of the stage, shows one line to
// the player for about five seconds and slides away again, then leaves the stage. A new
// line while it shows takes the old one's place and shows for the full time. It never
// takes the pointer: a tap where it shows reaches whatever lies under it.
//
// Its timeline: the slide in up to `shown`, the line held until `leave`, the slide out to
// the last frame. The note `note` holds `line`, a clip of one text shape whose words are
// replaced.

#include <string>

#include "platform/core/clip.h"

namespace pv {

class NoticeBanner : public Clip {
 public:
  NoticeBanner(Engine& engine, const ClipClass& cls);

  void show(const std::string& text);
  // The line shown, or last shown.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace pv
