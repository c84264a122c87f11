/*
 * Plays the way out and ends the game. A press opens the puzzle panel; the opening holds the input
 * lock from frame 2 to frame 154, and frame 155 runs escape. A restored door that is already
 * solved goes to frame 155 directly and passes neither lock script.
 */
#include "rooms/escape_door.h"

#include "play/play_screen.h"
#include "rooms/panel.h"
#include "shell/admob_example.h"
#include "state/gamevar.h"

namespace pv {

EscapeDoor::EscapeDoor(Engine& engine, const ClipClass& cls) : RoomObject(engine, cls) {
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
  restoreOrArm(flag(kSolved), kLast, "hits", EventType::Press, "hitsfunc", [this] { hitsfunc(); });
}

void EscapeDoor::hitsfunc() {
  Panel::open(links().play, "pz40");
}

void EscapeDoor::escape() {
  stop();
  // Both links are fetched before removel tears the play screen down, so the root needs no lookup
  // afterwards.
  const RoomLinks l = links();
  if (l.play) l.play->removel();
  playsound("GreatEscape");
  if (l.root) l.root->gotoAndStop("cong");
}

RoomClass EscapeDoor::roomClass() {
  return {
      kClassName, "escape door",
      kLast,      {{"hits", 1, 1}},
      {kSolved},  [](Engine& e, const ClipClass& c) { return std::make_shared<EscapeDoor>(e, c); }};
}

}  // namespace pv
