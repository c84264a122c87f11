/*
 * Lists the play screen's frames that a tap could bring up next, with the current one first. The
 * visible play screen is found under the stage, its visible objects are matched to frames through
 * the tap routes, and the matches are sorted by distance and stripped of repeats. Nothing is kept
 * between calls, so each answer reflects the tree as it stands.
 */
#include "app/play_next_views.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "play/play_screen.h"
#include "play/tap_routes.h"

namespace pv {
namespace {

// Searches depth first and returns the first match; a hidden object rules out everything below it.
std::shared_ptr<PlayScreen> findPlayScreen(const DisplayObject& o) {
  for (const DisplayObject::Ptr& child : o.children()) {
    if (!child->visible()) continue;
    if (auto play = std::dynamic_pointer_cast<PlayScreen>(child)) return play;
    if (auto play = findPlayScreen(*child)) return play;
  }
  return nullptr;
}

struct Way {
  int frame = 0;
  double distance = 0;  // from the pointer; the way back counts as nearest of all
};

// The frame a tap on this object moves the play screen to; 0 for none.
int frameAfterTap(const PlayScreen& play, const std::string& name) {
  switch (routeFor(name)) {
    case RouteKind::RoomFrame:
    case RouteKind::ZoomFrame:
      return play.frameOf(name);
    case RouteKind::Back:
      return play.frameOf(play.backFrame());
    default:
      return 0;
  }
}

// Appends in tree order and goes on below a match too, so one frame may turn up several times.
void collectWays(const PlayScreen& play, const DisplayObject& o, Point pointer,
                 std::vector<Way>& out) {
  for (const DisplayObject::Ptr& child : o.children()) {
    if (!child->visible()) continue;
    if (const int frame = frameAfterTap(play, child->name()); frame > 0) {
      const Rect b = child->bounds();
      // Distances are never negative, so -1 sorts the way back first.
      const double d =
          routeFor(child->name()) == RouteKind::Back
              ? -1
              : std::hypot(b.x + b.width / 2 - pointer.x, b.y + b.height / 2 - pointer.y);
      out.push_back(Way{frame, d});
    }
    collectWays(play, *child, pointer, out);
  }
}

}  // namespace

std::vector<NextViews::View> PlayNextViews::views(Point pointer) {
  const std::shared_ptr<PlayScreen> play = findPlayScreen(engine_.stage());
  if (!play) return {};
  std::vector<Way> ways;
  collectWays(*play, *play, pointer, ways);
  std::stable_sort(ways.begin(), ways.end(),
                   [](const Way& a, const Way& b) { return a.distance < b.distance; });
  std::vector<View> views{View{play, play->currentFrame()}};
  // With frame 5 showing, ways to 7, 5 and 7 give the views 5, 7.
  for (const Way& w : ways)
    if (std::none_of(views.begin(), views.end(), [&](const View& v) { return v.frame == w.frame; }))
      views.push_back(View{play, w.frame});
  return views;
}

}  // namespace pv
