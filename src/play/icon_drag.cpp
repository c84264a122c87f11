/*
 * Carries one icon press through to its end. `press` either gives the icon to the inspect window
 * or lifts it out of the column and starts the drag; `release` tries a drop, `cancel` skips it,
 * and both finish in `sendHome`.
 */
#include "play/icon_drag.h"

#include "play/inspect_window.h"
#include "play/play_screen.h"
#include "state/gamevar.h"

namespace pv {

void IconDrag::press(const std::shared_ptr<Clip>& icon) {
  if (clicked_) return;
  globalMc_ = icon;
  clicked_ = true;
  // On top of the other icons and boxes, and it stays there.
  if (auto parent = icon->parentPtr()) parent->addChild(icon);
  const int item = itemNumber(icon->name());
  const Gamevar& gv = Gamevar::instance();
  if (auto rule = pressRuleFor(item, gv.get("innerwindow"), gv.get("innerwindow1"))) {
    if (InspectWindow* window = screen_.iner()) window->press(*rule, *icon, item);
    return;
  }
  screen_.inventory().lift(icon);
  icon->startDrag();
}

void IconDrag::release() {
  if (!clicked_) return;
  auto icon = globalMc_.lock();
  // Cleared before the icon is checked, so one that is gone cannot block the next press.
  clicked_ = false;
  if (!icon) return;
  icon->stopDrag();
  const int item = itemNumber(icon->name());
  if (paperPieceFor(item)) {
    if (InspectWindow* window = screen_.iner()) window->paperDrop(item, icon);
  } else {
    drops_.apply(item, icon);
  }
  sendHome(icon);
}

void IconDrag::cancel() {
  if (!clicked_) return;
  clicked_ = false;
  if (auto icon = globalMc_.lock()) {
    icon->stopDrag();
    sendHome(icon);
  }
}

void IconDrag::sendHome(const std::shared_ptr<Clip>& icon) {
  Inventory& inventory = screen_.inventory();
  // Docked first, because the cached slot is in the column's coordinates while a lifted icon
  // stands in the panel's.
  inventory.dock(icon);
  const Point home = inventory.cachedPosition(itemNumber(icon->name()));
  icon->setPosition(home.x, home.y);
}

}  // namespace pv
