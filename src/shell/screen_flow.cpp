/*
 * Takes the root from the title through the instructions to the play page. showTitle and
 * showInstructions wire the buttons of their screens; the Continue and New game handlers then
 * bring the record up to date before moving the root on. `pressed` and `sclip` together tell
 * whether a pop-up belongs to this visit to the title.
 */
#include "shell/screen_flow.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "shell/effect_sounds.h"
#include "state/gamevar.h"
#include "state/save_game.h"
#include "state/save_store.h"

namespace pv {

void ScreenFlow::showTitle() {
  Gamevar& gv = Gamevar::instance();
  pressed = false;
  gv.drawPalno();
  wireTap("continuebtn", "playfn", &ScreenFlow::continueGame);
  wireTap("Playgame1", "playfn2", &ScreenFlow::newGameAsked);
  // The visibility set here is also what newGameAsked reads later to decide whether to ask for
  // confirmation.
  if (!openAtTitle(store_, gv))
    if (auto c = requiredChild(root_, "continuebtn")) c->setVisible(false);
}

void ScreenFlow::showInstructions() {
  Gamevar::instance().stageIns = root_.weak_from_this();
  wireTap("Playgame2", "Playgame2fun", &ScreenFlow::startPlaying);
}

// The handler captures `this`, so the flow must outlive the wired buttons.
void ScreenFlow::wireTap(const char* name, const char* handler, void (ScreenFlow::*fn)()) {
  if (auto c = requiredChild(root_, name))
    c->on(EventType::Tap, handler, [this, fn](PointerEvent&) { (this->*fn)(); });
}

void ScreenFlow::removePopup() {
  if (!pressed) return;
  if (auto popup = sclip.lock()) root_.removeChild(popup.get());
}

std::shared_ptr<Clip> ScreenFlow::openPopup() const {
  return pressed ? sclip.lock() : nullptr;
}

void ScreenFlow::continueGame() {
  sounds_.play("Button");
  removePopup();
  // The record is filled before the root moves on, so the next screen's scripts find the saved
  // state.
  sharedAfn(store_, Gamevar::instance());
  root_.gotoAndStop("inst");
}

void ScreenFlow::newGameConfirmed() {
  sounds_.play("Button");
  removePopup();
  newGame(Gamevar::instance(), store_);
  root_.gotoAndStop("inst");
}

void ScreenFlow::newGameAsked() {
  sounds_.play("Button");
  auto continuebtn = requiredChild(root_, "continuebtn");
  if (continuebtn && continuebtn->visible()) {
    // One pop-up at a time: a second New game while it is open changes nothing, so no
    // pop-up can outlive the title.
    if (pressed && sclip.lock()) return;
    auto popup = root_.engine().create("Imgs");
    popup->setPosition(555, 260);
    root_.addChild(popup);
    // A weak reference: once the pop-up has been destroyed, lock() gives null and it no longer
    // counts as open.
    sclip = popup;
    pressed = true;
    return;
  }
  newGame(Gamevar::instance(), store_);
  root_.gotoAndStop("inst");
}

void ScreenFlow::startPlaying() {
  root_.gotoAndStop("gamepage");
}

}  // namespace pv
