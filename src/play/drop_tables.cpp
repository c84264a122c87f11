/*
 * Turns the current level's rows into the tables that say where an item may be dropped. The first
 * call for a level builds its whole set in rules(); the accessors and searches then read that
 * cached set. The tables point into the level's own strings, so its rows must stay alive and
 * unchanged.
 */
#include "play/drop_tables.h"

#include <map>

#include "state/gamevar.h"
#include "state/level.h"

namespace pv {
namespace {

// The rules of one level, made once: the drop rules keep pointers to them.
struct Rules {
  std::vector<SingleTargetRule> singles;
  std::vector<SlotGroupRule> groups;
  std::vector<EggPlace> eggs;
  int eggItem = 0;
  std::string eggRoom, nestPanel, nestHotspot;
};

// Keyed by the level's address. Map entries do not move when another level is added, so rule
// pointers handed out earlier, such as the one a completion timer holds, stay valid.
const Rules& rules() {
  static std::map<const Level*, Rules> made;
  const Level& level = Level::current();
  auto it = made.find(&level);
  if (it != made.end()) return it->second;
  Rules r;
  for (const LevelRow* u : level.rows(RowKind::Use))
    r.singles.push_back({u->item, u->room.c_str(), u->className.c_str()});
  for (const LevelRow* g : level.rows(RowKind::Slots)) {
    // The first and last slots become the item range slotGroupFor() tests, so the list must not be
    // empty and needs its lowest number first and highest last: 5, 3, 4 would match no item.
    SlotGroupRule rule{g->className.c_str(), g->room.c_str(), g->slots.front(),
                       g->slots.back(),      g->slots,        g->completion,
                       g->timer.c_str(),     g->clue};
    rule.shown = g->showsItem ? SlotShown::TheItem : SlotShown::TheSlot;
    rule.overlap = g->overlapsGroup ? SlotOverlap::WholeGroup : SlotOverlap::Slot;
    rule.evenWithPanelOpen = g->evenWithPanelOpen;
    r.groups.push_back(rule);
  }
  // The egg's item and room come from the last row; without rows they stay 0 and empty.
  for (const LevelRow* e : level.rows(RowKind::EggPlace)) {
    r.eggs.push_back({e->place.c_str(), *e->flag, e->place.c_str()});
    r.eggItem = e->item;
    r.eggRoom = e->room;
  }
  for (const LevelRow* n : level.rows(RowKind::Nest)) {
    r.nestPanel = n->panel;
    r.nestHotspot = n->hotspot;
  }
  return made.emplace(&level, std::move(r)).first->second;
}

}  // namespace

const std::vector<SingleTargetRule>& singleTargetRules() {
  return rules().singles;
}

const std::vector<SlotGroupRule>& slotGroupRules() {
  return rules().groups;
}

const std::vector<EggPlace>& eggPlaces() {
  return rules().eggs;
}

int eggItem() {
  return rules().eggItem;
}

const std::string& eggRoom() {
  return rules().eggRoom;
}

const std::string& nestPanel() {
  return rules().nestPanel;
}

const std::string& nestHotspot() {
  return rules().nestHotspot;
}

// Also true when the level has no egg places.
bool allEggsPlaced() {
  for (const EggPlace& place : eggPlaces())
    if (!Gamevar::instance().get(place.flag)) return false;
  return true;
}

const SingleTargetRule* singleTargetFor(int item) {
  for (const SingleTargetRule& r : singleTargetRules())
    if (r.item == item) return &r;
  return nullptr;
}

const SlotGroupRule* slotGroupFor(int item) {
  for (const SlotGroupRule& g : slotGroupRules())
    if (item >= g.firstItem && item <= g.lastItem) return &g;
  return nullptr;
}

}  // namespace pv
