/*
 * Collects the room families into one RoomRegistry and hands their factories to Behaviours. The
 * pick-up table is checked first, then each add() tests its own row, then the library is compared
 * with the whole registry, and only then is anything installed, so a fault in an earlier stage
 * throws before any behaviour is added.
 */
#include "rooms/register_rooms.h"

#include <stdexcept>

#include "platform/core/library.h"
#include "rooms/dial_panel.h"
#include "rooms/escape_door.h"
#include "rooms/free_animation.h"
#include "rooms/lock.h"
#include "rooms/locked_animation.h"
#include "rooms/nest.h"
#include "rooms/panel.h"
#include "rooms/panel_hotspot.h"
#include "rooms/pickup.h"
#include "rooms/sequence_panel.h"
#include "rooms/slot_group.h"
#include "rooms/token_puzzle.h"
#include "rooms/waiting_classes.h"

namespace pv {
namespace {

// Needs a roomClassOf() overload for Row. The loop variable is a reference because a factory may
// keep the address of its row, and a copy would die with the iteration.
template <class Row>
void addRows(RoomRegistry& registry, const std::vector<Row>& rows) {
  for (const Row& row : rows) registry.add(roomClassOf(row));
}

// Items 1 to 53 each lie in exactly one pick-up.
void checkPickupItems() {
  // Slot 0 stays null and unused, so that item 53 is the last index. The range test comes before
  // the first lookup because item 54 would read past the end.
  std::vector<const char*> byItem(54, nullptr);
  for (const PickupRow& row : pickupRows()) {
    if (row.item < 1 || row.item > 53)
      throw std::logic_error(std::string("room objects: pick-up ") + row.className +
                             " gives item " + std::to_string(row.item) + ", not one of 1 to 53");
    if (byItem[row.item])
      throw std::logic_error("room objects: item " + std::to_string(row.item) +
                             " has two pick-ups, " + byItem[row.item] + " and " + row.className);
    byItem[row.item] = row.className;
  }
  for (int item = 1; item <= 53; ++item)
    if (!byItem[item])
      throw std::logic_error("room objects: item " + std::to_string(item) + " has no pick-up");
}

}  // namespace

RoomRegistry roomRegistry() {
  checkPickupItems();
  RoomRegistry registry;
  addRows(registry, pickupRows());
  addRows(registry, lockedAnimationRows());
  addRows(registry, freeAnimationRows());
  addRows(registry, slotGroupRows());
  addRows(registry, lockRows());
  addRows(registry, lockViewRows());
  registry.add(FourLockSet::roomClass());
  addRows(registry, panelHotspotRows());
  registry.add(Nest::roomClass());
  registry.add(EscapeDoor::roomClass());
  addRows(registry, dialPanelRows());
  registry.add(SequencePanel::roomClass());
  for (const char* name : exitOnlyPanels()) registry.add(exitOnlyPanelClass(name));
  registry.add(NestPanel::roomClass());
  addRows(registry, eggRows());
  addRows(registry, tokenPuzzleRows());
  for (const WaitingClass& w : waitingClasses()) registry.wait(w.name, w.what);
  return registry;
}

void registerRooms(Behaviours& behaviours, const Library& library, const std::string& libraryName) {
  const RoomRegistry registry = roomRegistry();
  // Without game_41 the check is skipped, but the behaviours are still installed.
  if (library.has("game_41")) registry.check(library, libraryName);
  registry.install(behaviours);
}

}  // namespace pv
