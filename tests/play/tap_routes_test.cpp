// The tap router's table: which instance names lead where. Names are compared exactly,
// letter case included; only 23 room names and the "zoom" prefix lead to frames.

#include "play/tap_routes.h"

#include <gtest/gtest.h>

#include <string>

namespace pv {
namespace {

TEST(TapRoutes, EachNameTakesItsRow) {
  const std::vector<std::pair<std::string, RouteKind>> cases = {
      {"downbtn", RouteKind::Back},
      {"inup", RouteKind::InventoryUp},
      {"indown", RouteKind::InventoryDown},
      {"credits", RouteKind::Credits},
      {"closeBtn", RouteKind::CloseInspect},
      {"main", RouteKind::MainFrame},
      {"pg7", RouteKind::RoomFrame},
      {"zoomchest", RouteKind::ZoomFrame},
      {"zoomx", RouteKind::ZoomFrame},
      {"zoom", RouteKind::ZoomFrame},
      // Letter case and the fourth letter count.
      {"Zoomchest", RouteKind::None},
      {"zoOm", RouteKind::None},
      {"zoOmchest", RouteKind::None},
      {"zoo", RouteKind::None},
      {"Downbtn", RouteKind::None},
      {"closebtn", RouteKind::None},
      {"Main", RouteKind::None},
      {"PG1", RouteKind::None},
      // Room names outside the table, or not written as the table writes them.
      {"pg13", RouteKind::None},
      {"pg25", RouteKind::None},
      {"pg0", RouteKind::None},
      {"pg01", RouteKind::None},
      {"pg", RouteKind::None},
      {"pg1 ", RouteKind::None},
      {"", RouteKind::None},
      {"continuebtn", RouteKind::None},
  };
  for (const auto& [name, route] : cases) EXPECT_EQ(routeFor(name), route) << "\"" << name << "\"";
}

TEST(TapRoutes, TwentyThreeRoomNames) {
  for (int n = 1; n <= 30; ++n) {
    const std::string name = "pg" + std::to_string(n);
    const bool listed = n <= 24 && n != 13;
    EXPECT_EQ(routeFor(name), listed ? RouteKind::RoomFrame : RouteKind::None) << name;
    EXPECT_EQ(isRoomName(name), listed) << name;
  }
}

}  // namespace
}  // namespace pv
