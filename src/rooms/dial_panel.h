#pragma once
// Dial panels: K dials `dd1` to `ddK`; a press turns a dial one position on. When every
// dial shows its entry of `ansArr` and the precondition flags are all set, the panel is
// solved: its flag is saved, the items it used up leave the inventory, and 250 ms later
// its hotspot plays and the panel closes. Opened once solved, it shows its solved look
// (the last frame) and the dials take no presses.

#include <string>
#include <vector>

#include "rooms/panel.h"

namespace pv {

struct DialPanelRow {
  const char* className;
  Flag solved;
  std::vector<int> ansArr;
  std::vector<Flag> precondition;
  std::vector<int> itemsRemoved;
  const char* roomObject;  // "pz1" or "pz2"
};

RoomClass roomClassOf(const DialPanelRow& row);

const std::vector<DialPanelRow>& dialPanelRows();

class DialPanel : public Panel {
 public:
  DialPanel(Engine& engine, const ClipClass& cls, const DialPanelRow& row);

  static constexpr int kLast = 3;  // closed, open, solved

  void pressfunc(int dial);
  static constexpr int kCallMs = 250;  // the room object plays this long after success

  const std::vector<int>& ansArr;
  const int len;

 private:
  void opened() override;
  bool ready() const;  // the precondition holds

  const DialPanelRow& row_;
};

// One position on: the next frame, and from the last back to the first.
void turnDial(Clip& dial);

}  // namespace pv
