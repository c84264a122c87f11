#include "platform/render/frame_damage.h"

#include <unordered_map>

namespace pv {
namespace {

// More rectangles than this are joined into their bounding box: past a few, clipping
// to each costs more than drawing the pixels between them.
constexpr size_t kMostRects = 8;

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  return {l, t, std::max(a.right(), b.right()) - l, std::max(a.bottom(), b.bottom()) - t};
}

bool touching(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

void add(std::vector<PixelRect>& rects, PixelRect r, const PixelRect& surface) {
  r = r.intersect(surface);
  if (r.empty()) return;
  // Joining can make a rectangle touch others it did not: join until nothing touches.
  for (size_t i = 0; i < rects.size();) {
    if (touching(rects[i], r)) {
      r = unite(r, rects[i]);
      rects.erase(rects.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  rects.push_back(r);
  if (rects.size() > kMostRects) {
    PixelRect all;
    for (const PixelRect& x : rects) all = unite(all, x);
    rects.assign(1, all);
  }
}

}  // namespace

std::vector<PixelRect> frameDamage(const std::vector<DrawnUnit>& before,
                                   const std::vector<DrawnUnit>& now, const PixelRect& surface) {
  std::unordered_map<unsigned long, size_t> was;
  for (size_t i = 0; i < before.size(); ++i) was[before[i].id] = i;
  std::vector<bool> matched(before.size(), false);
  std::vector<PixelRect> rects;
  long lastKept = -1;
  for (const DrawnUnit& u : now) {
    auto it = was.find(u.id);
    if (it == was.end()) {
      add(rects, u.bounds, surface);
      continue;
    }
    const DrawnUnit& old = before[it->second];
    matched[it->second] = true;
    if (!u.sameLook(old)) {
      add(rects, old.bounds, surface);
      add(rects, u.bounds, surface);
      continue;
    }
    // Unchanged units must keep their order, or what covers what has changed.
    if (static_cast<long>(it->second) < lastKept) return {surface};
    lastKept = static_cast<long>(it->second);
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!matched[i]) add(rects, before[i].bounds, surface);
  return rects;
}

}  // namespace pv
