// The inspect window's operations on the play screen: opening the credits view and
// closing the window (scale 0 is closed, 1.01 open).

#include "play/play_screen.h"

namespace pv {

void PlayScreen::openCredits() {
  lastobj = "credits";
  if (auto iner = child("iner")) {
    iner->setScaleX(1.01);
    iner->setScaleY(1.01);
  }
}

void PlayScreen::closeInspect() {
  if (auto iner = child("iner")) {
    iner->setScaleX(0);
    iner->setScaleY(0);
  }
}

}  // namespace pv
