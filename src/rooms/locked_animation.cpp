/*
 * Builds a use target's timeline from its row: a sound at the start, optional hit sounds on the
 * way and, for a door, a passage that takes taps at the end. The scripts read the row through a
 * kept reference, so the row must outlive the clip.
 */
#include "rooms/locked_animation.h"
#include "state/flag_table.h"

#include "platform/core/fault.h"

namespace pv {

LockedAnimation::LockedAnimation(Engine& engine, const ClipClass& cls,
                                 const LockedAnimationRow& row)
    : RoomObject(engine, cls), row_(row) {
  animationLayout(
      row.lockOff, row.last,
      [this] {
        if (row_.sound) playsound(row_.sound);
      },
      [this] { openPassage(); });
  for (int frame : row.objhitFrames) addFrameScript(frame, [this] { playsound("objhit"); });
}

void LockedAnimation::restore() {
  restoreUse(row_.item, row_.last);
}

// An open door leads through wherever it is tapped, not only in its doorway.
void LockedAnimation::openPassage() {
  // Rows without a passage have null here and keep their tap area as it is.
  if (row_.passage)
    if (auto passage = requiredChild(*this, row_.passage)) setTapPart(passage);
}

}  // namespace pv

namespace pv {

RoomClass roomClassOf(const LockedAnimationRow& row) {
  RoomClass rc{row.className,
               "locked animation",
               row.last,
               {},
               {FlagTable::get().known(Family::Used, row.item).name()},
               [&row](Engine& e, const ClipClass& c) {
                 return std::make_shared<LockedAnimation>(e, c, row);
               }};
  // Needed on the last frame only, so the range starts and ends there.
  if (row.passage) rc.children.push_back({row.passage, row.last, row.last});
  return rc;
}

}  // namespace pv
