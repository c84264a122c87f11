/*
 * Works out the boxes of a shape list on first request and hands back the same shared vector from
 * then on. Both public functions go through one cache keyed by the list's address; an entry holds
 * its list weakly, so the cache alone keeps no shapes alive.
 */
#include "platform/core/hit_boxes.h"

#include <algorithm>
#include <unordered_map>

#include "platform/core/shape_geometry.h"

namespace pv {
namespace {

struct Known {
  std::weak_ptr<const std::vector<Shape>> shapes;  // an address may be reused once freed
  HitBoxList hit;
  HitBoxList drawn;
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

// The boxes of the list made by `box`, kept in `field` of the list's entry.
HitBoxList boxesOf(const ShapeList& shapes, HitBoxList Known::*field, Rect (*box)(const Shape&)) {
  if (!shapes) return std::make_shared<const std::vector<Rect>>();
  auto& map = known();
  auto it = map.find(shapes.get());
  // An expired entry locks to null, which differs from `shapes`, so boxes made for a freed list at
  // this address are dropped.
  if (it != map.end() && it->second.shapes.lock() != shapes) {
    map.erase(it);
    it = map.end();
  }
  if (it == map.end()) {
    static size_t sweepAt = 1024;
    // The threshold doubles with the survivors, so sweeps stay rare: 700 left means the next at
    // 1400 entries.
    if (map.size() >= sweepAt) {
      forgetFreedLists();
      sweepAt = std::max<size_t>(1024, map.size() * 2);
    }
    it = map.emplace(shapes.get(), Known{shapes, nullptr, nullptr}).first;
  }
  HitBoxList& boxes = it->second.*field;
  // Each kind is made only when first asked for.
  if (!boxes) {
    auto made = std::make_shared<std::vector<Rect>>();
    made->reserve(shapes->size());
    for (const Shape& s : *shapes) made->push_back(box(s));
    boxes = std::move(made);
  }
  return boxes;
}

}  // namespace

HitBoxList hitBoxesOf(const ShapeList& shapes) {
  return boxesOf(shapes, &Known::hit, shapeHitBox);
}

HitBoxList drawnBoxesOf(const ShapeList& shapes) {
  return boxesOf(shapes, &Known::drawn, shapeBounds);
}

}  // namespace pv
