// The panel hotspots: the flag of their solved look, the panel they open and their
// opening. The nest and the escape door are hotspots with behaviours of their own.

#include "rooms/panel_hotspot.h"

namespace pv {

const std::vector<PanelHotspotRow>& panelHotspotRows() {
  // clang-format off
  static const std::vector<PanelHotspotRow> rows = {
      // hotspot              flag                    slot    animated off  last
      {"Symbol189_243",       "clickNum7_Corrected",  "pz10", true,    18,  19},
      {"Symbol16_135",        "clickNum4_Corrected",  "pz20", true,    13,  14},
      {"Symbol17copy2_177",   "win14click",           "pz30", true,    18,  19},
      {"Symbol29_50",         "clickNum1_Corrected",  "pz10", false,   0,   12},
      {"Symbol30_143",        "clickNum3_Corrected",  "pz10", false,   0,   12},
      {"Symbol33_166",        "clickNum5_Corrected",  "pz10", false,   0,   12},
      {"Symbol38_293",        "clickNum9_Corrected",  "pz10", false,   0,   12},
      {"Symbol53_274",        "clickNum8_Corrected",  "pz10", false,   0,   12},
      {"Symbol75_210",        "clickNum6_Corrected",  "pz10", false,   0,   12},
      {"Symbol20_266",        "win15click",           "pz20", false,   0,   12},
      {"Symbol51_13",         "clickNum10_Corrected", "pz20", false,   0,   12},
      {"Symbol60_55",         "clickNum2_Corrected",  "pz20", false,   0,   12},
      {"Symbol57_234",        "clickNum12_Corrected", "pz20", false,   0,   12},
      {"Symbol58_198",        "clickNum13_Corrected", "pz20", false,   0,   12},
      {"Symbol65_18",         "clickNum14_Corrected", "pz30", false,   0,   12},
  };
  // clang-format on
  return rows;
}

}  // namespace pv
