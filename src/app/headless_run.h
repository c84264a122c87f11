#pragma once
// A headless run: the script drives the game on a virtual clock.

#include "app/options.h"

namespace pv {

class Engine;
class GameWiring;
class RunVersion;

// Runs the script; returns the process exit code (0, or 1 after a bad script line).
int runHeadless(const Options& options, Engine& engine, GameWiring& game,
                const RunVersion& version);

}  // namespace pv
