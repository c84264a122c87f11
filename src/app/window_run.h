#pragma once
// A run in a window on the real clock.

#include "app/options.h"

namespace pv {

class Engine;
class GameWiring;
class RunVersion;

// Returns the process exit code (1 when no window can be opened).
int runWindow(const Options& options, Engine& engine, GameWiring& game, const RunVersion& version);

}  // namespace pv
