#pragma once
// What a room object reaches besides the flags: the play screen it sits in, found by
// walking up from the object, so an object inside a panel or a container finds it just
// as one placed straight on the play screen does. Sound and the inventory come through
// it. The pointer is for use within the handler that asked; nothing keeps it.

namespace pv {

class DisplayObject;
class PlayScreen;

struct RoomLinks {
  PlayScreen* play = nullptr;  // the nearest play screen above; null off one
};

RoomLinks linksOf(DisplayObject& object);

}  // namespace pv
