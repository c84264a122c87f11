// Generated playthroughs of the whole level through the real binary: from each seed the
// steps in a random order their needs allow, calm (each step left to settle), rushed (0 to
// 600 ms after each step the room, close-up or panel left, a bag button or another object
// pressed) and continued (quit at a random step, started again, Continue). Every run must
// reach the end screen.
//
// In every state reached, every step the hint button could name must be one of those the
// test itself can play there.
//
// PLUMVALE_PLAYTHROUGHS=N plays N seeds of each kind (6 unless told), from
// PLUMVALE_PLAYTHROUGH_SEED (1 unless told); scripts/playthroughs runs the long campaign.
// Each failure is shrunk to the fewest rushes that still fail, and its script written
// beside the test's temporary files.

#include <cstdlib>
#include <iostream>
#include <random>

#include <gtest/gtest.h>

#include "scenario/playthrough.h"
#include "support/run_process.h"

namespace pv::testing {
namespace {

int envNumber(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

struct Kind {
  const char* name;
  bool rush;
  bool quits;
};

const Kind kKinds[] = {{"calm", false, false}, {"rushed", true, false}, {"continued", true, true}};

TEST(Playthroughs, EverySeedReachesTheEndScreenCalmRushedAndContinued) {
  const int seeds = envNumber("PLUMVALE_PLAYTHROUGHS", 6);
  const unsigned first = static_cast<unsigned>(envNumber("PLUMVALE_PLAYTHROUGH_SEED", 1));
  int runs = 0, failures = 0, states = 0;
  for (const Kind& kind : kKinds) {
    for (unsigned seed = first; seed < first + static_cast<unsigned>(seeds); ++seed) {
      PlaythroughPlan plan;
      plan.seed = seed;
      plan.rush = kind.rush;
      if (kind.quits) plan.quitAt = 1 + static_cast<int>(std::mt19937(seed)() % 150);
      const PlaythroughResult r = playThrough(plan);
      ++runs;
      states += r.statesChecked;
      if (r.ended) continue;
      ++failures;
      const PlaythroughResult shortest = shrinkFailure(plan, r, 40);
      const std::string file =
          freshDir("failed-" + std::string(kind.name) + "-" + std::to_string(seed)) + "/script.txt";
      writeFile(file, shortest.script);
      ADD_FAILURE() << kind.name << " seed " << seed << ": " << r.failure << "\n  shortest ("
                    << shortest.rushedAfter.size() << " rushes): " << shortest.failure
                    << "\n  script: " << file;
    }
  }
  std::cout << "playthroughs: seeds " << first << ".." << first + seeds - 1 << ", " << runs
            << " runs, " << failures << " failures, the open hints checked in " << states
            << " states\n";
}

// From a new game, only what the hint button says: pressed three times, the step its third
// hint names played, and again, until the end screen. The open hints are checked in every
// state on the way as in every playthrough.
TEST(Playthroughs, FollowingOnlyTheHintsReachesTheEndScreen) {
  PlaythroughPlan plan;
  plan.hintsOnly = true;
  const PlaythroughResult r = playThrough(plan);
  if (!r.ended) {
    const std::string file = freshDir("failed-hints-only") + "/script.txt";
    writeFile(file, r.script);
    FAIL() << r.failure << "\n  script: " << file;
  }
  std::cout << "hints only: " << r.steps << " steps, " << r.hints << " hints, " << r.statesChecked
            << " states checked\n";
}

}  // namespace
}  // namespace pv::testing
