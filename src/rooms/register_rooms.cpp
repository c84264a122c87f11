/*
 * Turns the level's rows into a registry of room classes and installs it as clip behaviours at
 * start-up. Each family's rows become entries, which the registry tests as they are added. The
 * library is checked before the install, so a content fault throws before a single behaviour is in
 * place.
 */
#include "rooms/register_rooms.h"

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
#include "state/level.h"

namespace pv {
namespace {

// Each entry names the level row it came from, so a class the library lacks is reported
// at that row.
void addFrom(RoomRegistry& registry, RoomClass rc) {
  // The row is looked up by class name; an entry without one keeps its `where` empty.
  if (const LevelRow* row = Level::current().rowOf(rc.name)) rc.where = row->where;
  registry.add(std::move(rc));
}

// The row type picks the `roomClassOf` overload. Factories such as the pick-ups' hold a reference
// to their row, so `rows` must be lasting storage and not a temporary.
template <class Row>
void addRows(RoomRegistry& registry, const std::vector<Row>& rows) {
  for (const Row& row : rows) addFrom(registry, roomClassOf(row));
}

}  // namespace

// Entries keep this order in the registry, and the check throws only its first finding, so the
// order decides which of several faulty classes is named.
RoomRegistry roomRegistry() {
  const Level& level = Level::current();
  RoomRegistry registry;
  addRows(registry, pickupRows());
  addRows(registry, lockedAnimationRows());
  addRows(registry, freeAnimationRows());
  addRows(registry, slotGroupRows());
  addRows(registry, lockRows());
  addRows(registry, lockViewRows());
  for (const LevelRow* row : level.rows(RowKind::FourLockSet))
    addFrom(registry, FourLockSet::roomClass(row->className));
  addRows(registry, panelHotspotRows());
  for (const LevelRow* row : level.rows(RowKind::Nest))
    addFrom(registry, Nest::roomClass(row->className));
  for (const LevelRow* row : level.rows(RowKind::Door))
    addFrom(registry, EscapeDoor::roomClass(*row));
  addRows(registry, dialPanelRows());
  for (const LevelRow* row : level.rows(RowKind::Sequence))
    addFrom(registry, SequencePanel::roomClass(*row));
  for (const char* name : exitOnlyPanels()) addFrom(registry, exitOnlyPanelClass(name));
  for (const LevelRow* row : level.rows(RowKind::NestPanel))
    addFrom(registry, NestPanel::roomClass(row->className));
  addRows(registry, eggRows());
  addRows(registry, tokenPuzzleRows());
  return registry;
}

void registerRooms(Behaviours& behaviours, const Library& library, const std::string& libraryName) {
  const RoomRegistry registry = roomRegistry();
  // The install runs even when the check is skipped, as it needs only class names and factories.
  if (library.has("game_41")) registry.check(library, libraryName);
  registry.install(behaviours);
}

}  // namespace pv
