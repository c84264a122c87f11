// Pressing, dragging and releasing inventory icons on the play screen. A press holds one
// icon at a time (`clicked`, `globalMc`); items 12 to 53 then follow the pointer and the
// release hands them to the drop rules; whatever happened, the icon goes back to the
// slot the caches name. Items 1 to 5, 10 and 11, and the paper pieces 6 to 9 until the
// paper assembly is asked for, belong to the inspect window: they do not follow. Once it
// is asked for, the pieces follow and their release tries the assembly's places.

#include "platform/core/engine.h"
#include "play/inspect_window.h"
#include "play/play_screen.h"
#include "play/stage_listener.h"
#include "state/gamevar.h"

namespace pv {

void PlayScreen::hideinventary() {
  std::weak_ptr<DisplayObject> weak = weak_from_this();
  inventory_.hideinventary([weak](const std::shared_ptr<Clip>& icon) {
    if (auto self = weak.lock()) static_cast<PlayScreen&>(*self).downFun(icon);
  });
  auto self = std::static_pointer_cast<PlayScreen>(shared_from_this());
  listenOnStage(engine().stage(), EventType::Release, "upFun", self, &PlayScreen::upFun);
  listenOnStage(engine().stage(), EventType::Leave, "upFun1", self, &PlayScreen::upFun1);
}

void PlayScreen::downFun(const std::shared_ptr<Clip>& icon) {
  if (clicked) return;
  globalMc = icon;
  clicked = true;
  // On top of the other icons and boxes, and it stays there.
  if (auto parent = icon->parentPtr()) parent->addChild(icon);
  const int item = itemNumber(icon->name());
  const Gamevar& gv = Gamevar::instance();
  if (auto rule = pressRuleFor(item, gv.get("innerwindow"), gv.get("innerwindow1"))) {
    if (InspectWindow* window = iner()) window->press(*rule, *icon, item);
    return;
  }
  inventory_.lift(icon);
  icon->startDrag();
}

void PlayScreen::upFun(PointerEvent&) {
  if (!clicked) return;
  auto icon = globalMc.lock();
  clicked = false;
  if (!icon) return;
  icon->stopDrag();
  const int item = itemNumber(icon->name());
  if (paperPieceFor(item)) {
    if (InspectWindow* window = iner()) window->paperDrop(item, icon);
  } else {
    drops_.apply(item, icon);
  }
  inventory_.dock(icon);
  const Point home = inventory_.cachedPosition(item);
  icon->setPosition(home.x, home.y);
}

void PlayScreen::upFun1(PointerEvent&) {
  if (!clicked) return;
  if (auto icon = globalMc.lock()) icon->stopDrag();
  clicked = false;
}

}  // namespace pv
