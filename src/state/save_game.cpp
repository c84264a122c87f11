/*
 * Uses the marker key alone to decide whether a game can be continued; the flags are read only
 * later, when sharedAfn fills the record and has its contradictions repaired.
 */
#include "state/save_game.h"

#include <iostream>
#include <string>
#include <vector>

#include "state/save_check.h"

#include "state/gamevar.h"
#include "state/save_store.h"

namespace pv {

bool hasSavedGame(const SaveStore& sharedA) {
  return sharedA.has(kMarkerKey);
}

bool openAtTitle(SaveStore& sharedA, Gamevar& gamevar) {
  // Opened before the marker is looked up: an unopened store reports no key, so a saved game would
  // count as none.
  sharedA.open(kStoreName);
  gamevar.setStore(&sharedA);
  if (hasSavedGame(sharedA)) return true;
  newGame(gamevar, sharedA);
  return false;
}

void sharedAfn(const SaveStore& sharedA, Gamevar& gamevar, std::ostream& errors) {
  gamevar.restoreFrom(sharedA);
  const std::vector<std::string> repaired = repairContradictions(gamevar);
  if (repaired.empty()) return;
  std::string line = "plumvale: the saved game contradicts itself; repaired as the game can be:";
  for (size_t i = 0; i < repaired.size(); ++i) line += (i ? "; " : " ") + repaired[i];
  errors << line << std::endl;
}

void newGame(Gamevar& gamevar, SaveStore& sharedA) {
  gamevar.resets();
  sharedA.clear();
}

}  // namespace pv
