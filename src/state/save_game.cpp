/*
 * Puts the steps on the store and the record in order for the title screen. The store is opened
 * first, because on a closed one `has` answers false and `clear` does nothing.
 */
#include "state/save_game.h"

#include "state/gamevar.h"
#include "state/save_store.h"

namespace pv {

bool hasSavedGame(const SaveStore& sharedA) {
  return sharedA.has(kMarkerKey);
}

bool openAtTitle(SaveStore& sharedA, Gamevar& gamevar) {
  sharedA.open(kStoreName);
  gamevar.setStore(&sharedA);
  if (hasSavedGame(sharedA)) return true;
  newGame(gamevar, sharedA);
  return false;
}

void sharedAfn(const SaveStore& sharedA, Gamevar& gamevar) {
  gamevar.restoreFrom(sharedA);
}

void newGame(Gamevar& gamevar, SaveStore& sharedA) {
  gamevar.resets();
  // The reset leaves the stored keys alone; if they stayed, a later `sharedAfn` would bring the
  // old flags back.
  sharedA.clear();
}

}  // namespace pv
