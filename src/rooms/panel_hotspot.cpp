/*
 * A press on `hits` goes to the row's first shut lock, or to the panel once none is shut. Restore
 * on frame 1 arms it only while the solved flag is unset.
 */
#include "rooms/panel_hotspot.h"

#include "play/play_screen.h"
#include "rooms/lock.h"
#include "rooms/panel.h"

namespace pv {

PanelHotspot::PanelHotspot(Engine& engine, const ClipClass& cls, const PanelHotspotRow& row)
    : RoomObject(engine, cls), row_(row) {
  if (row.animated) animationLayout(row.lockOff, row.last, [this] { playsound("boxopensound"); });
}

void PanelHotspot::restore() {
  restoreOrArm(flag(row_.flag), row_.last, "hits", EventType::Press, "hitsfunc",
               [this] { hitsfunc(); });
}

void PanelHotspot::hitsfunc() {
  // With the first lock's flag set and the second and third unset, a press opens the second.
  for (const std::string& lock : row_.locks)
    if (!flag(lock)) {
      openLock(links().play, lock);
      return;
    }
  Panel::open(links().play, row_.slot);
}

// The factory keeps a reference to `row`, so the row must outlive the behaviour.
RoomClass roomClassOf(const PanelHotspotRow& row) {
  return {
      row.className,
      "panel hotspot",
      row.last,
      {{"hits", 1, 1}},
      {row.flag},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<PanelHotspot>(e, c, row); }};
}

}  // namespace pv
