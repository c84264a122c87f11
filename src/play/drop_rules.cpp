#include "play/drop_rules.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "play/play_screen.h"
#include "play/slot_pictures.h"
#include "state/gamevar.h"

namespace pv {
namespace {

std::string slotName(int k) {
  return "obj" + std::to_string(k);
}

}  // namespace

bool DropRules::shows(const char* room) const {
  return screen_.currentLabel() == room;
}

bool DropRules::inspectWindowClosed() const {
  // A missing window counts as closed, but a present one must be scaled to zero on both axes.
  auto iner = screen_.child("iner");
  return !iner || (iner->scaleX() == 0 && iner->scaleY() == 0);
}

void DropRules::apply(int item, const std::shared_ptr<Clip>& icon) {
  if (item == eggItem()) {
    egg(icon);
  } else if (const SingleTargetRule* rule = singleTargetFor(item)) {
    single(*rule, icon);
  } else if (const SlotGroupRule* group = slotGroupFor(item)) {
    slotGroup(*group, item, icon);
  }
}

void DropRules::use(const std::shared_ptr<Clip>& icon, int item) {
  icon->setVisible(false);
  screen_.removeItem(icon->name());
  const Point home = screen_.inventory().cachedPosition(item);
  icon->setPosition(home.x, home.y);
  screen_.playsound("objhit");
}

void DropRules::single(const SingleTargetRule& rule, const std::shared_ptr<Clip>& icon) {
  if (!shows(rule.room)) return;
  auto target = screen_.child(rule.target);
  Gamevar& gv = Gamevar::instance();
  if (!target || target->currentFrame() != 1 || screen_.zoomsvar() ||
      gv.get(FlagTable::get().known(Family::Used, rule.item)) || !target->hitTestObject(*icon) ||
      !inspectWindowClosed())
    return;
  use(icon, rule.item);
  gv.save(FlagTable::get().known(Family::Used, rule.item), true);
  target->gotoAndPlay(2);
}

void DropRules::egg(const std::shared_ptr<Clip>& icon) {
  auto panel = screen_.child(nestPanel());
  if (!shows(eggRoom().c_str()) || !panel || panel->currentFrame() != 2 || !screen_.zoomsvar())
    return;
  Gamevar& gv = Gamevar::instance();
  for (const EggPlace& place : eggPlaces()) {
    // The nest panel's egg places and the nest's shown eggs are checked at start-up; the
    // nest stands in the room with its open panel.
    auto egg = requiredChild(*panel, place.panelChild);
    if (!egg || gv.get(place.flag) || !egg->hitTestObject(*icon) || !inspectWindowClosed())
      continue;
    gv.save(place.flag, true);
    // The egg stays the player's while a place is still empty: it stays in the bag, so
    // nothing that plays afterwards (the egg clip's hand-back) has to bring it back, and a
    // kill or the exit button meanwhile loses nothing. The last one is used up.
    if (allEggsPlaced())
      use(icon, eggItem());
    else
      screen_.playsound("objhit");
    egg->gotoAndPlay(2);
    if (auto nest = requiredChild(screen_, nestHotspot()))
      if (auto shown = requiredChild(*nest, place.nestChild))
        shown->gotoAndStop(shown->totalFrames());
    return;
  }
}

void DropRules::slotGroup(const SlotGroupRule& g, int item, const std::shared_ptr<Clip>& icon) {
  if (screen_.zoomsvar() && !g.evenWithPanelOpen) return;
  Gamevar& gv = Gamevar::instance();
  auto clip = shows(g.room) ? screen_.child(g.group) : nullptr;
  if (clip && clip->currentFrame() == 1) {
    for (int k : g.slots) {
      auto slot = requiredChild(*clip, slotName(k));
      if (!slot || slot->visible()) continue;
      const DisplayObject& area =
          g.overlap == SlotOverlap::WholeGroup ? static_cast<const DisplayObject&>(*clip) : *slot;
      if (!area.hitTestObject(*icon) || !inspectWindowClosed()) continue;
      const int filled = g.shown == SlotShown::TheItem ? item : k;
      use(icon, item);
      // The slot shows the item laid in it, whichever of the group's items it is.
      if (auto shown = requiredChild(*clip, slotName(filled))) showSlotItem(*shown, g.slots, item);
      gv.save(FlagTable::get().known(Family::Used, filled), true);
      break;
    }
  }
  for (int k : g.completion)
    if (!gv.get(FlagTable::get().known(Family::Used, k))) return;
  // The clue is the player's from the drop that completes the group, in the same step;
  // the completion animation only shows it.
  if (g.clue) gv.save(*g.clue, true);
  completeLater(g);
}

void DropRules::completeLater(const SlotGroupRule& g) {
  // The callback plays the group only while its room still shows the same clip: after
  // leaving (and even coming back) the flags are saved and the group's restore shows it
  // completed.
  std::weak_ptr<DisplayObject> weakScreen = screen_.weak_from_this();
  std::weak_ptr<Clip> weakGroup = shows(g.room) ? screen_.child(g.group) : nullptr;
  // The pointer stays valid through the delay because the rows are static.
  const SlotGroupRule* group = &g;
  screen_.engine().timers().after(kCompletionDelayMs, [weakScreen, weakGroup, group] {
    auto screen = std::static_pointer_cast<PlayScreen>(weakScreen.lock());
    auto clip = weakGroup.lock();
    if (!screen || !clip || screen->currentLabel() != group->room ||
        screen->child(group->group) != clip)
      return;
    clip->gotoAndPlay(2);
  });
}

}  // namespace pv
