/*
 * Starts at the object's parent and stops at the first PlayScreen on the way up; with none there
 * and no root either, `play` stays null.
 */
#include "rooms/room_links.h"

#include "play/play_screen.h"
#include "shell/admob_example.h"
#include "shell/root_of.h"

namespace pv {

RoomLinks linksOf(DisplayObject& object) {
  RoomLinks links;
  for (DisplayObject* o = object.parent(); o && !links.play; o = o->parent())
    links.play = dynamic_cast<PlayScreen*>(o);
  links.root = rootOf(object.parent());
  if (!links.play && links.root) links.play = dynamic_cast<PlayScreen*>(links.root->gameMc().get());
  return links;
}

}  // namespace pv
