// The inventory panel's operations on the play screen. The column of four slots is
// arranged at start; adding, removing and scrolling items come with the item icons.

#include "platform/core/engine.h"
#include "play/play_screen.h"

namespace pv {

void PlayScreen::panarrange() {
  auto inventary = child("inventary");
  if (!inventary) return;
  if (auto last = inventary->childByName(boxArray.back())) last->setVisible(true);
  for (size_t j = 0; j < boxArray.size(); ++j)
    if (auto box = inventary->childByName(boxArray[j]))
      engine().tweens().to(box, 200, TweenTarget().toX(basex).toY(j == 0 ? basey : j * baseh));
}

void PlayScreen::hideinventary() {}
void PlayScreen::clickFunction(int) {}
void PlayScreen::objremfn(const std::string&) {}
void PlayScreen::inupfn() {}
void PlayScreen::indownfn() {}

}  // namespace pv
