/*
 * Walks up from the object's parent, not the object itself, to the first play screen.
 */
#include "rooms/room_links.h"

#include "play/play_screen.h"

namespace pv {

RoomLinks linksOf(DisplayObject& object) {
  RoomLinks links;
  for (DisplayObject* o = object.parent(); o && !links.play; o = o->parent())
    links.play = dynamic_cast<PlayScreen*>(o);
  return links;
}

}  // namespace pv
