#include "platform/render/picture_cache.h"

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
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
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
  for (auto it = entries_.begin(); it != entries_.end() && total + bytes > budget; ++it) {
    CacheEntry& e = it->second;
    if (e.hasPicture && e.usedInDraw != draw_) {
      total -= e.picture.bytes();
      e.dropPicture();
    }
  }
  return total + bytes <= budget;
}

size_t PictureCache::pictureBytes() const {
  size_t total = 0;
  for (const auto& [object, e] : entries_) total += e.picture.bytes();
  return total;
}

}  // namespace pv
