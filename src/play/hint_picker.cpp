/*
 * Picks one open step and words it for the hint button. `press` compares this press with the one
 * stored before it, either to tell the same step more plainly or to start over, then hands step
 * and level to `textFor`. The last step is kept by id, so it is looked up again in each new list.
 */
#include "play/hint_picker.h"

#include <algorithm>
#include <cctype>

namespace pv {
namespace {

std::string capitalised(std::string s) {
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}

}  // namespace

std::string HintPicker::textFor(const HintStep& step, int level) {
  const std::string where = step.room.empty() ? "your bag" : step.roomName;
  switch (level) {
    case 1:
      return "Something in " + where + " " + step.change + ".";
    case 2:
      if (step.room.empty()) return capitalised(step.object) + " in your bag.";
      return capitalised(step.object) + (step.spot.empty() ? "" : ", at " + step.spot) + ", in " +
             where + ".";
    default:
      return capitalised(step.action) + ".";
  }
}

Hint HintPicker::press(const std::vector<HintStep>& open, const std::string& here,
                       uint64_t progress, int64_t nowMs) {
  // The time is stored at every press, so the pause runs from the latest one: with progress
  // unchanged, presses at 0, 60000 and 120000 ms belong to one telling.
  const bool fresh = !lastPressMs_ || progress != progress_ || nowMs - *lastPressMs_ >= kForgetMs;
  lastPressMs_ = nowMs;
  progress_ = progress;

  const auto same = [&](const HintStep& s) { return s.id == stepId_; };
  const auto named = std::find_if(open.begin(), open.end(), same);
  const HintStep* step = nullptr;
  if (!fresh && named != open.end()) {
    step = &*named;
    // Further presses give 2, then 3, and stay at 3.
    level_ = std::min(level_ + 1, 3);
  } else {
    const auto inHere =
        std::find_if(open.begin(), open.end(), [&](const HintStep& s) { return s.room == here; });
    if (inHere != open.end())
      step = &*inHere;
    else if (!open.empty())
      step = &open.front();
    level_ = 1;
  }
  if (!step) {
    stepId_.clear();
    level_ = 0;
    return {nullptr, 0, "Nothing more to find: the way out is open."};
  }
  stepId_ = step->id;
  // `step` points into `open`, so the hint holds only while the caller's list stands.
  return {step, level_, textFor(*step, level_)};
}

}  // namespace pv
