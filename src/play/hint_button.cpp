#include "play/hint_button.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "play/level_hints.h"
#include "play/play_screen.h"
#include "shell/admob_example.h"
#include "shell/root_of.h"
#include "state/gamevar.h"
#include "state/hints_used.h"
#include "state/level.h"

namespace pv {
namespace {

// The card's top centre: right of the mute and hint buttons, left of the bag.
constexpr double kCardX = 416, kCardY = 8;

}  // namespace

HintCard::HintCard(Engine& engine, const ClipClass& cls) : NoticeBanner(engine, cls) {}

void HintCard::show(const std::string& text, int level) {
  NoticeBanner::show(text);
  // The notice banner's check and the play content check make sure of both.
  auto note = requiredChild(*this, "note");
  if (auto marks = note ? requiredChild(*note, "level") : nullptr)
    marks->gotoAndStop(std::max(1, level));
}

HintButton::HintButton(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  addFrameScript(1, [this] {
    stop();
    setButtonMode(true);
    on(EventType::Tap, "hintfn", [this](PointerEvent&) { give(); });
  });
}

PlayScreen* HintButton::playScreen() const {
  AdMobExample* root = rootOf(parent());
  return root ? dynamic_cast<PlayScreen*>(root->gameMc().get()) : nullptr;
}

Hint HintButton::give() {
  AdMobExample* root = rootOf(parent());
  PlayScreen* play = playScreen();
  if (!root || !play) return {};
  const Gamevar& gv = Gamevar::instance();
  const Level& level = Level::current();
  const std::vector<HintStep> open = hintStepsOpenNow(level, engine().library(), gv);
  const Hint hint =
      picker_.press(open, roomOfFrame(level, *play), progressOf(gv), engine().clock().nowMs());
  if (hint.step) countHint(root->sharedA());
  if (engine().trace().enabled()) {
    TraceEvent e = {{"level", hint.level}, {"text", hint.text}};
    if (hint.step) e["step"] = hint.step->id;
    engine().trace().emit("hint", e);
  }
  root->playsound("Button");

  auto card = card_.lock();
  if (!card || card->parent() != root) {
    card = std::dynamic_pointer_cast<HintCard>(engine().create("HintCard"));
    if (!card) return hint;  // the start-up check makes sure it is one
    card->setPosition(kCardX, kCardY);
    card_ = card;
  }
  root->addChild(card);  // above the room, the bag and the notices
  card->show(hint.text, hint.level);
  return hint;
}

}  // namespace pv
