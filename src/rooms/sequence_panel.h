#pragma once
// The sequence panel: four push buttons `mc1` to `mc4` pressed in a fixed order of 14.
// `counts` is the place in the order of the press expected next; a wrong press sends it
// back to 1 (and is not the first press of a new try). All 14 right in a row with the
// four eggs in the nest solve it: 501 ms later the room object `pz2` plays. So that the
// player sees what they have entered, each pressed button's lamp `lit`N stays on until as
// many presses as the order is long have been made; then all go out together, right or
// wrong, and a new entry starts. Egg marks `egg`K show, as it opens, which of the row's
// needs (the nest's egg places) hold, and `eggsfirst` says so while any does not.

#include <array>
#include <vector>

#include "rooms/panel.h"
#include "state/level.h"

namespace pv {

class SequencePanel : public Panel {
 public:
  SequencePanel(Engine& engine, const ClipClass& cls, const LevelRow& row);

  static constexpr int kLast = 3;
  static RoomClass roomClass(const LevelRow& row);

  void pressfunc(int nums);
  static constexpr int kCallMs = 501;  // the room object plays this long after success

  std::vector<int> ansArr;
  int counts = 1;

 private:
  void opened() override;
  bool eggsPlaced() const;
  void showEggs();
  void showLamp(int nums, bool on);

  int entered_ = 0;  // presses since the lamps last went out
  const LevelRow& row_;
};

}  // namespace pv
