#pragma once
// The play screen's tap router: what a tap does, decided by the instance name of the
// object under it. Names are compared exactly, letter case included.

#include <string>

namespace pv {

enum class RouteKind {
  None,         // nothing happens
  Back,         // "downbtn": "Button", back to the room of the close-up
  InventoryUp,  // "inup"
  InventoryDown,
  RoomFrame,  // "pg1".."pg12", "pg14".."pg24": "arrowsnd", that room's frame
  Credits,    // open the inspect window's credits view
  CloseInspect,
  MainFrame,  // "main": the frame "main", no sound
  ZoomFrame,  // any other name starting "zoom": "arrowsnd", the frame of that name
};

RouteKind routeFor(const std::string& name);

// The room names the router accepts: "pg1" to "pg24" without "pg13".
bool isRoomName(const std::string& name);

}  // namespace pv
