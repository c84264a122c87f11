/*
 * Compares the level's names with the clip library and throws at the first mismatch. Rooms are
 * checked before rows, so a bad room label is reported at the room's own entry. Each row then has
 * its class, its panel and hotspot, and for some kinds its own placement checked.
 */
#include "rooms/level_check.h"

#include "platform/core/json_lines.h"
#include "platform/core/library.h"
#include "state/level.h"

namespace pv {
namespace {

constexpr const char* kPlayScreen = "game_41";

// A layer counts only if it has a key at this frame and that key places something under exactly
// this name; a key that places nothing is passed over.
bool placesOn(const ClipClass& cls, const std::string& name, int frame) {
  for (const Layer& layer : cls.layers) {
    const int key = layer.keyAt(frame);
    if (key >= 0 && layer.keys[static_cast<size_t>(key)].place &&
        layer.keys[static_cast<size_t>(key)].place->name == name)
      return true;
  }
  return false;
}

}  // namespace

void checkLevelAgainst(const Level& level, const Library& library) {
  const ClipClass* play = library.find(kPlayScreen);
  // Without the play screen's class there are no frames to compare with, so the whole check is
  // skipped, class names included.
  if (!play) return;
  for (const LevelRoom& room : level.rooms())
    if (!play->frameOf(room.room))
      throw ContentError(room.where + ": room " + room.room + " is not a frame label of " +
                         kPlayScreen);
  for (const LevelRow& row : level.rows()) {
    if (!row.className.empty() && !library.find(row.className))
      throw ContentError(row.where + ": no clip class " + row.className + " for " + row.name);
    // The slot a row opens and the room object it plays stand in its room, where the
    // code finds them by name.
    for (const std::string* slot : {&row.panel, &row.hotspot})
      if (!slot->empty() && !placesOn(*play, *slot, play->frameOf(row.room)))
        throw ContentError(row.where + ": " + row.name + " names " + *slot +
                           ", which is not placed on the frame " + row.room + " of " + kPlayScreen);
    // The remaining kinds need no placement under their class name; for these two the class name
    // doubles as the instance name.
    if (row.kind != RowKind::Use && row.kind != RowKind::Slots) continue;
    if (!placesOn(*play, row.className, play->frameOf(row.room)))
      throw ContentError(row.where + ": " + row.name + " (" + row.className +
                         ") is not placed on the frame " + row.room + " of " + kPlayScreen);
  }
}

}  // namespace pv
