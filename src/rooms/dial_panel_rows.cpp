// The dial panels, from the level: the answer of each dial, what must hold first, what is
// used up and the hotspot that opens.

#include "rooms/dial_panel.h"
#include "rooms/level_rows.h"

namespace pv {

const std::vector<DialPanelRow>& dialPanelRows() {
  return rowsFromLevel<DialPanelRow>({RowKind::Dial}, [](const LevelRow& r) {
    return DialPanelRow{r.className.c_str(), *r.solved,        r.answer, r.needs,
                        r.removes,           r.hotspot.c_str()};
  });
}

}  // namespace pv
