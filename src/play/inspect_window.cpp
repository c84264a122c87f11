/*
 * Opens, fills and closes the pop-up over the room. Scale tells whether it is open and the frame
 * tells what it shows, so `showAt` and `close` set both. Opening records `lastobj_`, from which
 * `close` brings the hidden icon back. The innerwindow flags set here decide whether the next
 * press on a paper piece comes to the window again or starts a drag for `paperDrop`.
 */
#include "play/inspect_window.h"

#include "platform/core/engine.h"
#include "play/play_screen.h"
#include "state/gamevar.h"

namespace pv {
namespace {

std::string iconName(int item) {
  return "i" + std::to_string(item);
}

std::string placeName(int item) {
  return "obj" + std::to_string(item);
}

}  // namespace

InspectWindow::InspectWindow(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
  setCoversBelow(true);  // the room behind the open window takes none of its taps
  addFrameScript(kWindowClosedFrame, [this] { stop(); });
  // These frames are read once, from the level current when the window is made.
  for (const ClueFrame& f : clueFrames()) {
    const Flag clue = f.clue;
    addFrameScript(f.frame, [clue] { Gamevar::instance().save(clue, true); });
  }
}

PlayScreen* InspectWindow::screen() const {
  return dynamic_cast<PlayScreen*>(parent());
}

std::shared_ptr<Clip> InspectWindow::papers() const {
  return currentFrame() == kPaperFrame ? child(kPapers) : nullptr;
}

void InspectWindow::showAt(int frame) {
  gotoAndStop(frame);
  setScaleX(kOpenScale);
  setScaleY(kOpenScale);
}

void InspectWindow::showIfHeld(const std::string& name) {
  const int item = itemNumber(name);
  // `credits` or an empty `lastobj_` gives item 0 and stops here.
  if (item < 1 || !Gamevar::instance().get(name) || !screen()) return;
  if (auto icon = screen()->inventory().icon(item)) icon->setVisible(true);
}

// ---- presses ----

void InspectWindow::press(PressRule rule, Clip& icon, int item) {
  if (!screen()) return;
  switch (rule) {
    case PressRule::OpenView:
      openView(icon, item);
      break;
    case PressRule::FirstPaper:
      firstPaper(icon, item);
      break;
    case PressRule::LaterPaper:
      laterPaper(icon);
      break;
  }
}

void InspectWindow::openView(Clip& icon, int item) {
  // A press while a view is up must not replace `lastobj_`, or `close` would lose the icon that is
  // hidden.
  if (!shut()) return;
  icon.setVisible(false);
  lastobj_ = icon.name();
  // The row is there because `pressRuleFor` gives OpenView only for items `inspectViewFor` finds.
  showAt(inspectViewFor(item)->frame);
}

void InspectWindow::firstPaper(Clip& icon, int item) {
  Gamevar& gv = Gamevar::instance();
  // The first flag makes the next paper press drag; the saved second one turns the first paper
  // press after a close into LaterPaper.
  gv.setInnerwindow(true);
  gv.save("innerwindow1", true);
  // With another view showing, the press only asks for the assembly.
  if (!shut()) return;
  icon.setVisible(false);
  lastobj_ = icon.name();
  // The piece that opens the papers is laid on them in this same press; the assembly
  // shows it as it appears.
  const PaperPiece* piece = paperPieceFor(item);
  gv.save(Family::Used, piece->item, true);
  gv.save(piece->marker, true);
  showAt(kPaperFrame);
}

void InspectWindow::laterPaper(Clip& icon) {
  Gamevar& gv = Gamevar::instance();
  // Set before the shut check, so even a press over another view lets the pieces drag from then
  // on.
  gv.setInnerwindow(true);
  if (!shut()) return;
  // The starter piece lies in the assembly: its icon stays out of the inventory.
  for (const PaperPiece& p : paperPieces())
    if (gv.get(p.marker))
      if (auto starter = screen()->inventory().icon(p.item)) starter->setVisible(false);
  lastobj_ = icon.name();
  showAt(kPaperFrame);
}

// ---- credits and close ----

void InspectWindow::credits() {
  if (!shut() || !screen()) return;
  lastobj_ = kCreditsName;
  showAt(frameOf(kCreditsLabel));
}

void InspectWindow::close() {
  PlayScreen* play = screen();
  if (!play) return;
  play->playsound("arrowsnd");
  Gamevar& gv = Gamevar::instance();
  // Without this, paper presses would go on dragging and could not reopen the assembly.
  gv.setInnerwindow(false);
  const bool credits = lastobj_ == kCreditsName;
  // On frame 20, for example, a set `t39` takes `i1` out of the bag; while it is unset the icon in
  // `lastobj_` shows again.
  if (const ClosingFrame* f = closingFrameAt(currentFrame())) {
    if (gv.get(f->taken))
      play->removeItem(iconName(f->item));
    else if (!credits)
      showIfHeld(lastobj_);
  } else {
    // Brings back the starter icon that opening the papers hid, if its item is still held; the
    // first marked piece ends the search.
    if (currentFrame() == kPaperFrame)
      for (const PaperPiece& p : paperPieces())
        if (gv.get(p.marker)) {
          showIfHeld(iconName(p.item));
          break;
        }
    if (!credits) showIfHeld(lastobj_);
  }
  setScaleX(0);
  setScaleY(0);
  // The frame is reset last, since the choices above depend on `currentFrame()`.
  gotoAndStop(kWindowClosedFrame);
}

// ---- paper drop ----

void InspectWindow::paperDrop(int item, const std::shared_ptr<Clip>& icon) {
  auto assembly = papers();
  PlayScreen* play = screen();
  if (!assembly || assembly->currentFrame() != 1 || !open() || !play) return;
  for (const PaperPiece& place : paperPieces()) {
    auto spot = assembly->childByName(placeName(place.item));
    // A visible place is already filled.
    if (!spot || spot->visible() || !spot->hitTestObject(*icon)) continue;
    icon->setVisible(false);
    play->removeItem(icon->name());
    const Point home = play->inventory().cachedPosition(item);
    icon->setPosition(home.x, home.y);
    spot->setVisible(true);
    // The place's number is saved, not the piece's: piece 8 dropped on `obj6` removes `i8` and
    // marks 6 as used.
    Gamevar::instance().save(Family::Used, place.item, true);
    return;
  }
}

}  // namespace pv
