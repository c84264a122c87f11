/*
 * Attaches the behaviour of the small screen clips to frame numbers in their constructors, so it
 * runs when the timeline gets there. Clips that steer the game look up the root at that moment,
 * through their parent, and do nothing to it when there is none; others read or set the shared
 * Gamevar record.
 */
#include "shell/screen_clips.h"

#include "platform/core/fault.h"
#include "shell/admob_example.h"
#include "shell/root_of.h"
#include "state/gamevar.h"

namespace pv {

IntroMovie::IntroMovie(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(totalFrames(), [this] {
    if (auto* root = rootOf(parent())) root->gotoAndStop("start");
  });
}

Imgs::Imgs(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    stop();
    AdMobExample* root = rootOf(parent());
    if (!root) return;  // shown on its own, outside the game
    ScreenFlow& flow = root->flow();
    if (auto b = requiredChild(*this, "Playgame1"))
      b->on(EventType::Tap, "playfn1", [&flow](PointerEvent&) { flow.newGameConfirmed(); });
    if (auto b = requiredChild(*this, "continuebtn"))
      b->on(EventType::Tap, "playfn", [&flow](PointerEvent&) { flow.continueGame(); });
  });
}

// Frame 102 rests with input enabled, as the tap on `con` has to get through. The tap jumps to
// 103, which disables input while the clip plays out; 134 enables it again, and 135 stops and
// removes the clip.
TapToContinue::TapToContinue(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(102, [this] {
    stop();
    Gamevar::instance().enabletrue();
    if (auto con = requiredChild(*this, "con")) {
      con->setButtonMode(true);
      con->on(EventType::Tap, "movefun", [this](PointerEvent&) { gotoAndPlay(103); });
    }
  });
  addFrameScript(103, [] { Gamevar::instance().enablefalse(); });
  addFrameScript(134, [] { Gamevar::instance().enabletrue(); });
  addFrameScript(135, [this] {
    stop();
    Gamevar::instance().enabletrue();
    removeFromParent();
  });
}

Variant::Variant(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  // Relies on palno having been drawn already, which ScreenFlow::showTitle does.
  addFrameScript(1, [this] { gotoAndStop(Gamevar::instance().palno); });
}

Hotspot::Hotspot(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    setAlpha(0);
    setButtonMode(true);
  });
}

AdOverlay::AdOverlay(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] { stop(); });
}

}  // namespace pv
