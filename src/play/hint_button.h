#pragma once
// `HintButton`: the button beside the mute button on the play page. Each tap names the
// next thing the player can do now, read from the level's own table, a little more
// plainly at each press (`HintPicker`), on a card that slides in beside it (`HintCard`).
// Every hint shown is counted in the save at once. It stands on the root, outside the
// play screen, so it answers while an animation holds the input lock too.

#include <string>

#include "platform/core/clip.h"
#include "play/hint_picker.h"
#include "shell/notice_banner.h"

namespace pv {

class PlayScreen;

// The card: a note like the save notices, with three marks for how plain the hint is.
class HintCard : public NoticeBanner {
 public:
  HintCard(Engine& engine, const ClipClass& cls);
  void show(const std::string& text, int level);
};

class HintButton : public Clip {
 public:
  HintButton(Engine& engine, const ClipClass& cls);

  // What a tap does: the hint picked, counted, shown and traced.
  Hint give();

 private:
  PlayScreen* playScreen() const;

  HintPicker picker_;
  std::weak_ptr<HintCard> card_;
};

}  // namespace pv
