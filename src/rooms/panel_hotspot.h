#pragma once
// Panel hotspots: a room object (a box, a cabinet, a door) whose child `hits` opens the
// panel of its slot on a press. The panel's success plays it from frame 2 (or 3); once
// its flag is set it rests on its last frame. A hotspot with an opening animation holds
// the input lock and plays "boxopensound"; a plain one has no script after frame 1 and
// comes to rest through its frame-1 restore. While a lock that its panel waits for is
// shut, a press on `hits` opens that lock, as a tap on the lock would, and not the panel:
// a panel that cannot be solved yet never opens.

#include <string>
#include <vector>

#include "rooms/room_object.h"
#include "rooms/room_registry.h"

namespace pv {

struct PanelHotspotRow {
  const char* className;
  const char* flag;  // solved look once set
  const char* slot;  // the panel it opens, "pz10" to "pz40"
  bool animated;     // an opening animation with lock and sound
  int lockOff;       // animated only; 0 for a plain hotspot
  int last;
  std::vector<std::string> locks;  // the lock flags its panel waits for, from the level
};

RoomClass roomClassOf(const PanelHotspotRow& row);

const std::vector<PanelHotspotRow>& panelHotspotRows();

class PanelHotspot : public RoomObject {
 public:
  PanelHotspot(Engine& engine, const ClipClass& cls, const PanelHotspotRow& row);

  void hitsfunc();

 private:
  void restore() override;

  const PanelHotspotRow& row_;
};

}  // namespace pv
