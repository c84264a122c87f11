#pragma once
// What a room object reaches besides the flags: the root clip and the play screen. Found
// by walking up from the object, so an object inside a panel or a container finds them
// just as one placed straight on the play screen does. The pointers are for use within
// the handler that asked; nothing keeps them.

namespace pv {

class AdMobExample;
class DisplayObject;
class PlayScreen;

struct RoomLinks {
  AdMobExample* root = nullptr;  // null off the root (a clip previewed on its own)
  PlayScreen* play = nullptr;    // the nearest play screen above, else the root's `gameMc`
};

RoomLinks linksOf(DisplayObject& object);

}  // namespace pv
