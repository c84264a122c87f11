/*
 * Resolves dotted object paths and finds stage points where the hit test reaches an object.
 * findPath runs one findBelow search per segment, starting each from the object the previous one
 * found. pointOn tries the centre of the bounds, then a grid of points around it.
 */
#include "platform/core/object_path.h"

#include <sstream>
#include <vector>

namespace pv {
namespace {

std::shared_ptr<DisplayObject> findBelow(const DisplayObject& from, const std::string& segment) {
  const bool byClass = !segment.empty() && segment[0] == '@';
  const std::string want = byClass ? segment.substr(1) : segment;
  for (const auto& child : from.children()) {
    if ((byClass ? child->className() : child->name()) == want) return child;
    // A child's whole subtree is searched before its next sibling, so a deep match under an
    // earlier child wins over a direct later child.
    if (auto found = findBelow(*child, segment)) return found;
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<DisplayObject> findPath(DisplayObject& from, const std::string& path) {
  std::shared_ptr<DisplayObject> at = from.shared_from_this();
  std::stringstream ss(path);
  std::string segment;
  while (std::getline(ss, segment, '.')) {
    if (segment.empty()) return nullptr;
    at = findBelow(*at, segment);
    if (!at) return nullptr;
  }
  // An empty path never enters the loop and leaves the start object, which counts as nothing
  // found.
  return at == from.shared_from_this() ? nullptr : at;
}

std::optional<Point> pointOn(const Input& input, const DisplayObject& object) {
  if (!object.onStage()) return std::nullopt;
  const Rect box = object.bounds();
  const Rect stage{0, 0, Stage::kWidth, Stage::kHeight};
  auto lands = [&](Point p) {
    if (!stage.contains(p)) return false;
    auto target = input.targetAt(p);
    return target && object.contains(target.get());
  };
  const Point centre{box.x + box.width / 2, box.y + box.height / 2};
  if (lands(centre)) return centre;
  // Search a grid over the box, nearest the centre first.
  constexpr int kSteps = 24;
  std::vector<Point> grid;
  for (int i = 0; i <= kSteps; ++i)
    for (int j = 0; j <= kSteps; ++j)
      grid.push_back({box.x + box.width * (i + 0.5) / (kSteps + 1),
                      box.y + box.height * (j + 0.5) / (kSteps + 1)});
  // With a box 100 wide the columns lie at 2, 6, up to 98. The stable sort keeps equally distant
  // points in grid order, so the answer is repeatable.
  std::stable_sort(grid.begin(), grid.end(), [&](Point a, Point b) {
    auto d = [&](Point p) { return std::hypot(p.x - centre.x, p.y - centre.y); };
    return d(a) < d(b);
  });
  for (Point p : grid)
    if (lands(p)) return p;
  return std::nullopt;
}

}  // namespace pv
