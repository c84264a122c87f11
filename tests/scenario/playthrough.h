#pragma once
// The playthrough generator: from a seed, plays the level table's steps (content/level.json)
// in a random order its needs and gives allow, each done by the test's own step that gives
// the same (level_steps.h), which must be open exactly when the table's is; walking between rooms
// by their arrows, passages and close-ups, against the real game driven line by line (--script -),
// reading where it is, what the bag holds and what the save holds from the game's trace. With
// `rush`, after each step it waits 0 to 600 ms and then leaves the room or close-up, presses a
// panel's exit, a bag button or another object, and comes back. With `quitAt`, it quits after that
// many steps, starts the game again, continues and finishes. Every script line it sends is
// kept, so a failing run is a script that replays it.
//
// In every state it reaches, every step the hint button could name (the level's steps open
// now, as the game's hints read them) must be one of the steps written down here that can
// be played now; a run fails on the first that is not.

#include <set>
#include <string>
#include <vector>

namespace pv::testing {

struct PlaythroughPlan {
  unsigned seed = 1;
  bool rush = false;
  int quitAt = -1;                  // steps before quitting and continuing; -1: never
  std::set<std::string> calmAfter;  // steps after which `rush` does nothing (shrinking)
  std::string saveDir;              // an existing save to continue instead of a new game
  // Only the hint button decides: it is pressed three times before each step, and the step
  // its third hint names is the one played (found by the flags the level says it gives).
  bool hintsOnly = false;
};

struct PlaythroughResult {
  bool ended = false;   // the end screen was reached
  std::string failure;  // empty when it was
  std::string script;   // every line sent, with a comment where the game was started again
  int steps = 0;
  std::vector<std::string> rushedAfter;  // the steps followed by a rush
  int hints = 0;                         // hints the game showed
  int statesChecked = 0;                 // states whose open hints were checked
};

PlaythroughResult playThrough(const PlaythroughPlan& plan);

// The plan's failure with the fewest rushes that still fails (and without its quit when the
// failure stays without it); tries at most `budget` runs.
PlaythroughResult shrinkFailure(PlaythroughPlan plan, PlaythroughResult failed, int budget);

}  // namespace pv::testing
