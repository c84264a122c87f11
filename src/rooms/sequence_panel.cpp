#include "rooms/sequence_panel.h"

#include "state/gamevar.h"

namespace pv {
namespace {

const std::array<const char*, 4> kEggs = {"t54", "t55", "t56", "t57"};

std::string buttonName(int nums) {
  return "mc" + std::to_string(nums);
}

}  // namespace

SequencePanel::SequencePanel(Engine& engine, const ClipClass& cls) : Panel(engine, cls) {}

void SequencePanel::opened() {
  ansArr = {1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
  counts = 1;
  if (flag(kSolved)) {
    gotoAndStop(kLast);
    return;
  }
  for (int nums = 1; nums <= 4; ++nums)
    if (auto button = child(buttonName(nums))) {
      // Its press animation comes back to frame 1 and rests there.
      button->addFrameScript(1, [b = button.get()] { b->stop(); });
      button->stop();
      button->setButtonMode(true);
      onPress(*button, "pressfunc", [this, nums] { pressfunc(nums); });
    }
}

bool SequencePanel::eggsPlaced() {
  for (const char* egg : kEggs)
    if (!flag(egg)) return false;
  return true;
}

void SequencePanel::pressfunc(int nums) {
  if (flag(kSolved)) return;
  playsound("buttonlock");
  if (auto button = child(buttonName(nums)); button && button->currentFrame() == 1)
    button->gotoAndPlay(2);
  const bool expected = counts <= static_cast<int>(ansArr.size()) && ansArr[counts - 1] == nums;
  counts = expected ? counts + 1 : 1;
  if (counts != static_cast<int>(ansArr.size()) + 1 || !eggsPlaced()) return;
  releaseZoom();
  save(kSolved, true);
  showSolved(kCallMs, "pz2", 2);
}

RoomClass SequencePanel::roomClass() {
  RoomClass rc{kClassName,
               "sequence panel",
               kLast,
               {{"exitbtn", 2, 2}},
               {kSolved},
               [](Engine& e, const ClipClass& c) { return std::make_shared<SequencePanel>(e, c); }};
  for (int nums = 1; nums <= 4; ++nums) rc.children.push_back({buttonName(nums), 2, 2});
  for (const char* egg : kEggs) rc.flags.push_back(egg);
  return rc;
}

}  // namespace pv
