// The panel hotspots, from the level. The nest and the escape door are hotspots with
// behaviours of their own.

#include "rooms/level_rows.h"
#include "rooms/panel_hotspot.h"

namespace pv {

const std::vector<PanelHotspotRow>& panelHotspotRows() {
  return rowsFromLevel<PanelHotspotRow>({RowKind::Hotspot}, [](const LevelRow& r) {
    PanelHotspotRow row{r.className.c_str(),
                        r.flag->name().c_str(),
                        r.panel.c_str(),
                        r.animated,
                        r.lockOff,
                        r.last,
                        {}};
    for (const LevelRow* lock : Level::current().locksBefore(r))
      row.locks.push_back(lock->lockFlag->name());
    return row;
  });
}

}  // namespace pv
