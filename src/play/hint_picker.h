#pragma once
// The hint button's mind: from the steps that can be done now, which one to name and how
// plainly. Each step is told in three presses: first only the room ("Something in the
// kitchen can be opened"), then the object, then what to use or do. A press after the
// player made progress, or after a long pause, starts again at the room for whatever is
// next. Steps in the room the player stands in come first, then the level's own order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pv {

// A step as the hint tells it: every word comes from the level's own rows.
struct HintStep {
  std::string id;        // the step's own name in the level, the same from press to press
  std::string room;      // the room's frame label ("pg2"), or empty for the bag
  std::string roomName;  // "the kitchen"; empty for the bag
  std::string spot;      // the close-up it stands in ("the kitchen chest"), or empty
  std::string object;    // "the pantry cupboard"
  std::string change;    // what it offers: "can be taken", "needs something from your bag"
  std::string action;    // "use the wrench on the pantry cupboard"
};

struct Hint {
  const HintStep* step = nullptr;  // one of the steps pressed with; null: nothing open
  int level = 0;                   // 1 the room, 2 the object, 3 what to do
  std::string text;
};

class HintPicker {
 public:
  // A pause this long between presses starts the telling again.
  static constexpr int64_t kForgetMs = 90000;

  // A press of the hint button. `open` are the steps that can be done now, in the level's
  // order; `here` is the room the player stands in (a close-up's room); `progress` is any
  // number that changes whenever the player's progress does; `nowMs` is the game's clock.
  Hint press(const std::vector<HintStep>& open, const std::string& here, uint64_t progress,
             int64_t nowMs);

  // The words for a step at a level.
  static std::string textFor(const HintStep& step, int level);

 private:
  std::string stepId_;  // the step last named; empty before the first press
  int level_ = 0;
  uint64_t progress_ = 0;
  std::optional<int64_t> lastPressMs_;
};

}  // namespace pv
