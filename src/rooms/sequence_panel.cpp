#include "rooms/sequence_panel.h"

#include "platform/core/fault.h"
#include "state/gamevar.h"

namespace pv {
namespace {

std::string buttonName(int nums) {
  return "mc" + std::to_string(nums);
}

std::string lampName(int nums) {
  return "lit" + std::to_string(nums);
}

// The mark of the row's k-th need (1-based): an egg place of the nest.
std::string markName(size_t k) {
  return "egg" + std::to_string(k);
}

const char* const kWanting = "eggsfirst";

}  // namespace

SequencePanel::SequencePanel(Engine& engine, const ClipClass& cls, const LevelRow& row)
    : Panel(engine, cls), row_(row) {}

void SequencePanel::opened() {
  ansArr = row_.answer;
  counts = 1;
  entered_ = 0;
  for (int nums = 1; nums <= 4; ++nums) showLamp(nums, false);
  if (flag(*row_.solved)) {
    gotoAndStop(kLast);
    return;
  }
  showEggs();
  for (int nums = 1; nums <= 4; ++nums)
    if (auto button = requiredChild(*this, buttonName(nums))) {
      // Its press animation comes back to frame 1 and rests there.
      button->addFrameScript(1, [b = button.get()] { b->stop(); });
      button->stop();
      button->setButtonMode(true);
      onPress(*button, "pressfunc", [this, nums] { pressfunc(nums); });
    }
}

// What must hold first: the eggs in the nest.
bool SequencePanel::eggsPlaced() const {
  for (Flag egg : row_.needs)
    if (!flag(egg)) return false;
  return true;
}

// So that the player knows the chest waits for the nest: a mark for each egg place,
// filled once its flag holds, and the words while any is empty.
void SequencePanel::showEggs() {
  for (size_t k = 1; k <= row_.needs.size(); ++k)
    if (auto mark = child(markName(k))) mark->gotoAndStop(flag(row_.needs[k - 1]) ? 2 : 1);
  if (auto wanting = child(kWanting)) wanting->setVisible(!eggsPlaced());
}

void SequencePanel::pressfunc(int nums) {
  if (flag(*row_.solved)) return;
  playsound("buttonlock");
  if (auto button = requiredChild(*this, buttonName(nums)); button && button->currentFrame() == 1)
    button->gotoAndPlay(2);
  if (++entered_ == static_cast<int>(ansArr.size())) {
    entered_ = 0;
    for (int k = 1; k <= 4; ++k) showLamp(k, false);
  } else {
    showLamp(nums, true);
  }
  const bool expected = counts <= static_cast<int>(ansArr.size()) && ansArr[counts - 1] == nums;
  counts = expected ? counts + 1 : 1;
  if (counts != static_cast<int>(ansArr.size()) + 1 || !eggsPlaced()) return;
  releaseZoom();
  save(*row_.solved, true);
  showSolved(kCallMs, row_.hotspot, 2);
}

void SequencePanel::showLamp(int nums, bool on) {
  if (auto lamp = requiredChild(*this, lampName(nums))) lamp->setVisible(on);
}

RoomClass SequencePanel::roomClass(const LevelRow& row) {
  RoomClass rc{
      row.className,
      "sequence panel",
      kLast,
      {{"exitbtn", 2, 2}},
      {row.solved->name()},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<SequencePanel>(e, c, row); }};
  for (int nums = 1; nums <= 4; ++nums) {
    rc.children.push_back({buttonName(nums), 2, 2});
    rc.children.push_back({lampName(nums), 2, 2});
  }
  for (size_t k = 1; k <= row.needs.size(); ++k) {
    rc.children.push_back({markName(k), 2, 2});
    rc.flags.push_back(row.needs[k - 1].name());
  }
  rc.children.push_back({kWanting, 2, 2});
  return rc;
}

}  // namespace pv
