/*
 * Turns an instance name into a route by trying exact names, then room names, then the "zoom"
 * prefix; a name matching none of them gives None.
 */
#include "play/tap_routes.h"

#include <map>

namespace pv {

bool isRoomName(const std::string& name) {
  for (int n = 1; n <= 24; ++n)
    if (n != 13 && name == "pg" + std::to_string(n)) return true;
  return false;
}

RouteKind routeFor(const std::string& name) {
  static const std::map<std::string, RouteKind> exact = {
      {"downbtn", RouteKind::Back},          {"inup", RouteKind::InventoryUp},
      {"indown", RouteKind::InventoryDown},  {"credits", RouteKind::Credits},
      {"closeBtn", RouteKind::CloseInspect}, {"main", RouteKind::MainFrame}};
  if (auto it = exact.find(name); it != exact.end()) return it->second;
  if (isRoomName(name)) return RouteKind::RoomFrame;
  // At most four characters are compared, so "zoom" alone matches and "zoo" does not.
  if (name.compare(0, 4, "zoom") == 0) return RouteKind::ZoomFrame;
  return RouteKind::None;
}

}  // namespace pv
