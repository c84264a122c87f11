/*
 * Measures the play screen's rooms and finds points to tap in them. The constructor visits each
 * labelled frame once and stores its counts, which busiest() compares later without moving the
 * clip. It leaves the clip on the last frame visited, so call show() before drawing or collecting
 * tap points.
 */
#include "real_rooms.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/core/shape_geometry.h"

namespace pv::bench {

// Adds to the caller's totals without resetting them, so start both at zero. The root counts as an
// object too.
void countTree(const DisplayObject& o, int& objects, int& shapes) {
  ++objects;
  if (const Graphic* g = const_cast<DisplayObject&>(o).asGraphic())
    shapes += static_cast<int>(g->shapes().size());
  for (const auto& c : o.children()) countTree(*c, objects, shapes);
}

RealRooms::RealRooms() {
  engine_.library().loadFolder(PLUMVALE_CONTENT_DIR "/library");
  play_ = engine_.create("game_41");
  play_->stop();
  engine_.stage().addChild(play_);
  // Every labelled frame of the play screen is a room or a close-up.
  for (const auto& [label, frame] : play_->clipClass().labels) {
    Room room{label, frame};
    play_->gotoAndStop(frame);
    countTree(engine_.stage(), room.objects, room.shapes);
    rooms_.push_back(room);
  }
  // busiest() dereferences the largest element, which needs at least one room.
  if (rooms_.empty()) throw std::runtime_error("game_41 has no labelled frames");
  std::sort(rooms_.begin(), rooms_.end(),
            [](const Room& a, const Room& b) { return a.frame < b.frame; });
}

const Room& RealRooms::busiest() const {
  return *std::max_element(rooms_.begin(), rooms_.end(),
                           [](const Room& a, const Room& b) { return a.shapes < b.shapes; });
}

void RealRooms::show(const Room& room) {
  play_->gotoAndStop(room.frame);
}

namespace {

void addTap(const Rect& r, std::vector<Point>& out, std::set<std::pair<long, long>>& seen) {
  // Snaps the middle to a pixel's centre: x 10 with width 24 or 25 gives 22.5 both times, so
  // near-equal middles become one point.
  const Point mid{std::floor(r.x + r.width / 2) + 0.5, std::floor(r.y + r.height / 2) + 0.5};
  const bool onStage = mid.x >= 0 && mid.x < Stage::kWidth && mid.y >= 0 && mid.y < Stage::kHeight;
  if (onStage && seen.insert({std::lround(mid.x), std::lround(mid.y)}).second) out.push_back(mid);
}

void collectTaps(const DisplayObject& o, std::vector<Point>& out,
                 std::set<std::pair<long, long>>& seen) {
  // A hidden object ends the walk here, which leaves out its children as well.
  if (!o.visible()) return;
  auto& object = const_cast<DisplayObject&>(o);
  if (object.asClip()) addTap(o.bounds(), out, seen);
  if (const Graphic* g = object.asGraphic()) {
    const Matrix toStage = o.globalMatrix();
    // Shape bounds are mapped through the graphic's global matrix, because the stage limits in
    // addTap are in stage pixels.
    for (const Shape& s : g->shapes()) addTap(toStage.applyToRect(shapeBounds(s)), out, seen);
  }
  for (const auto& c : o.children()) collectTaps(*c, out, seen);
}

}  // namespace

std::vector<Point> tapPoints(const DisplayObject& root) {
  std::vector<Point> out;
  std::set<std::pair<long, long>> seen;
  collectTaps(root, out, seen);
  return out;
}

}  // namespace pv::bench
