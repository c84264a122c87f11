#include "rooms/escape_door.h"

#include "play/play_screen.h"
#include "rooms/panel.h"
#include "shell/admob_example.h"
#include "state/gamevar.h"

namespace pv {

EscapeDoor::EscapeDoor(Engine& engine, const ClipClass& cls, const LevelRow& row)
    : RoomObject(engine, cls), row_(row) {
  addFrameScript(2, [this] {
    Gamevar::instance().enablefalse();
    playsound("doorsound");
  });
  addFrameScript(54, [this] { playsound("greatescapeAniensound"); });
  addFrameScript(kLast - 1, [] { Gamevar::instance().enabletrue(); });
  addFrameScript(kLast, [this] { escape(); });
}

// Once solved, the last frame: the escape's end runs again.
void EscapeDoor::restore() {
  restoreOrArm(flag(*row_.solved), kLast, "hits", EventType::Press, "hitsfunc",
               [this] { hitsfunc(); });
}

void EscapeDoor::hitsfunc() {
  Panel::open(links().play, row_.panel);
}

void EscapeDoor::escape() {
  stop();
  const RoomLinks l = links();
  if (l.play) l.play->removel();
  playsound("GreatEscape");
  if (l.root) l.root->gotoAndStop("cong");
}

RoomClass EscapeDoor::roomClass(const LevelRow& row) {
  return {
      row.className,
      "escape door",
      kLast,
      {{"hits", 1, 1}},
      {row.solved->name()},
      [&row](Engine& e, const ClipClass& c) { return std::make_shared<EscapeDoor>(e, c, row); }};
}

}  // namespace pv
