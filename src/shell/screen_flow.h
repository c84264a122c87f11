#pragma once
// The way from the title to the play page: the title's Continue and New game, the
// confirmation pop-up (`Imgs`) that New game opens over a saved game, and the
// instructions' Play. The root's frame scripts hand each screen over as it is shown.

#include <memory>

namespace pv {

class Clip;
class EffectSounds;
class SaveStore;

class ScreenFlow {
 public:
  ScreenFlow(Clip& root, SaveStore& store, EffectSounds& sounds)
      : root_(root), store_(store), sounds_(sounds) {}

  // The title is shown: a new variant, its buttons wired, Continue hidden without a
  // saved game.
  void showTitle();
  // The instructions are shown: their Play button wired.
  void showInstructions();

  // Continue (`playfn`): the saved flags back into the record, on to the instructions.
  void continueGame();
  // New game in the pop-up (`playfn1`): a fresh record, on to the instructions.
  void newGameConfirmed();
  // New game on the title (`playfn2`): the pop-up over a saved game, else a new game.
  void newGameAsked();
  // Play on the instructions (`Playgame2fun`): on to the play page.
  void startPlaying();

  // The pop-up open on this title; null when none is.
  std::shared_ptr<Clip> openPopup() const;

 private:
  void removePopup();
  void wireTap(const char* child, const char* handler, void (ScreenFlow::*fn)());

  Clip& root_;
  SaveStore& store_;
  EffectSounds& sounds_;
  bool pressed = false;       // the pop-up was opened on this title
  std::weak_ptr<Clip> sclip;  // the pop-up last opened
};

}  // namespace pv
