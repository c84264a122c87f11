#include "platform/render/picture_cache.h"

#include <algorithm>
#include <vector>

namespace pv {

void CacheEntry::keep(Picture p, PixelRect subtreeBounds, unsigned long version,
                      const DevicePlacement& at, bool moving) {
  picture = std::move(p);
  madeMoving = moving;
  bounds = subtreeBounds;
  pictureVersion = version;
  pictureAt = at;
  hasPicture = true;
}

void CacheEntry::dropPicture() {
  picture = Picture();
  hasPicture = false;
  art = nullptr;
}

CacheEntry* PictureCache::entryFor(const DisplayObject& object) {
  std::weak_ptr<const DisplayObject> weak = object.weak_from_this();
  if (weak.expired()) return nullptr;
  CacheEntry& e = entries_[&object];
  // Same address, another object (the old one is gone): start afresh.
  const bool same = !e.owner.owner_before(weak) && !weak.owner_before(e.owner);
  if (!same || e.owner.expired()) {
    e = CacheEntry();
    e.owner = weak;
    e.serial = ++serials_;
  }
  return &e;
}

void PictureCache::beginDraw() {
  if (!prepared_) ++draw_;
  prepared_ = false;
  forgetGone();
}

void PictureCache::beginPrepare() {
  if (!prepared_) ++draw_;
  prepared_ = true;
  forgetGone();
}

void PictureCache::forgetGone() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    CacheEntry& e = it->second;
    if (!e.owner.expired()) {
      ++it;
      continue;
    }
    // A room left keeps the pictures of its art that one tap brings back.
    if (e.hasPicture && e.art && !e.madeMoving)
      spares.keepIfWanted(e.art, e.pictureAt, e.picture, e.bounds);
    it = entries_.erase(it);
  }
}

void PictureCache::endDraw() {
  forgetGone();
  // A picture not shown in this draw is either inside a bigger kept picture or off the
  // stage; what the entry saw is kept, so the object is known to be steady next time.
  for (auto& [object, e] : entries_)
    if (e.hasPicture && e.usedInDraw != draw_) e.dropPicture();
}

bool PictureCache::makeRoom(size_t bytes, size_t budget) {
  size_t total = pictureBytes();
  while (total + bytes > budget && spares.dropLeastWanted(SparePictures::kAnyRank))
    total = pictureBytes();
  return dropUnshown(total, bytes, budget, draw_);
}

bool PictureCache::makeRoomAhead(size_t bytes, size_t budget, int rank) {
  size_t total = pictureBytes();
  while (total + bytes > budget && spares.dropLeastWanted(rank)) total = pictureBytes();
  // Shown in the last draw: on the screen now.
  return dropUnshown(total, bytes, budget, draw_);
}

bool PictureCache::dropUnshown(size_t total, size_t bytes, size_t budget, unsigned long keep) {
  if (total + bytes <= budget) return true;
  // The longest unshown first.
  std::vector<CacheEntry*> unshown;
  for (auto& [object, e] : entries_)
    if (e.hasPicture && e.usedInDraw != keep) unshown.push_back(&e);
  std::sort(unshown.begin(), unshown.end(),
            [](const CacheEntry* a, const CacheEntry* b) { return a->usedInDraw < b->usedInDraw; });
  for (CacheEntry* e : unshown) {
    if (total + bytes <= budget) break;
    total -= e->picture.bytes();
    e->dropPicture();
  }
  return total + bytes <= budget;
}

bool PictureCache::holds(const std::vector<Shape>* art, const DevicePlacement& at) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const auto& kv) {
    const CacheEntry& e = kv.second;
    return e.hasPicture && e.art == art && !e.madeMoving && e.pictureAt.samePixels(at) &&
           e.pictureAt.ox == at.ox && e.pictureAt.oy == at.oy;
  });
}

size_t PictureCache::pictureBytes() const {
  size_t total = spares.bytes();
  for (const auto& [object, e] : entries_) total += e.picture.bytes();
  return total;
}

}  // namespace pv
