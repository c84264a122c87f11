/*
 * Carries the game from the last door to its end screen by scripts on the door's own timeline.
 * Input is locked on frame 2 and freed on frame 154, one frame before the escape runs. A restored
 * door jumps straight to 155 and so passes neither script.
 */
#include "rooms/escape_door.h"

#include "play/play_screen.h"
#include "rooms/panel.h"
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
  // The pointer is used again after the teardown, so tearDown() must leave the PlayScreen object
  // itself alive.
  PlayScreen* play = links().play;
  if (!play) return;
  play->tearDown();
  playsound("GreatEscape");
  play->showEndScreen();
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
