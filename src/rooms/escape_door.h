#pragma once
// The escape door `pz4`: a press on `hits` opens the last token puzzle's panel `pz40`;
// solving that puzzle plays the door from frame 2. Its last frame tears the play screen
// down and moves the root to the end screen. A door whose puzzle is solved already
// (a continued game after the escape) goes straight to its last frame, and so on.

#include "rooms/room_object.h"
#include "rooms/room_registry.h"
#include "state/level.h"

namespace pv {

class EscapeDoor : public RoomObject {
 public:
  EscapeDoor(Engine& engine, const ClipClass& cls, const LevelRow& row);

  static constexpr int kLast = 155;
  static RoomClass roomClass(const LevelRow& row);

  void hitsfunc();

 private:
  void restore() override;
  void escape();

  const LevelRow& row_;
};

}  // namespace pv
