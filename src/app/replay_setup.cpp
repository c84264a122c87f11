/*
 * Compares a recording's version and content hash with the running game's, then seeds the shared
 * random numbers; a mismatch throws before the seed is touched.
 */
#include "app/replay_setup.h"

#include "state/gamevar.h"

namespace pv {

void setUpReplay(const ScriptCommand& recorded, const RunVersion& running) {
  if (recorded.path != RunVersion::version() || recorded.toPath != running.content())
    throw ScriptError("recorded with version " + recorded.path + ", content " + recorded.toPath +
                      "; this game is " + running.line() + ", where it would play differently");
  Gamevar::instance().seedRandom(static_cast<uint32_t>(recorded.amount));
}

}  // namespace pv
