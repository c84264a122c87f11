#include "platform/core/hit_boxes.h"

#include <unordered_map>

#include "platform/core/shape_geometry.h"

namespace pv {
namespace {

struct Known {
  std::weak_ptr<const std::vector<Shape>> shapes;  // an address may be reused once freed
  HitBoxList boxes;
};

// Everything runs on the single event thread.
std::unordered_map<const std::vector<Shape>*, Known>& known() {
  static std::unordered_map<const std::vector<Shape>*, Known> map;
  return map;
}

void forgetFreedLists() {
  auto& map = known();
  for (auto it = map.begin(); it != map.end();)
    it = it->second.shapes.expired() ? map.erase(it) : std::next(it);
}

}  // namespace

HitBoxList hitBoxesOf(const ShapeList& shapes) {
  if (!shapes) return std::make_shared<const std::vector<Rect>>();
  auto& map = known();
  if (auto it = map.find(shapes.get()); it != map.end()) {
    if (it->second.shapes.lock() == shapes) return it->second.boxes;
    map.erase(it);
  }
  static size_t sweepAt = 1024;
  if (map.size() >= sweepAt) {
    forgetFreedLists();
    sweepAt = std::max<size_t>(1024, map.size() * 2);
  }
  auto boxes = std::make_shared<std::vector<Rect>>();
  boxes->reserve(shapes->size());
  for (const Shape& s : *shapes) boxes->push_back(shapeHitBox(s));
  map[shapes.get()] = Known{shapes, boxes};
  return boxes;
}

}  // namespace pv
