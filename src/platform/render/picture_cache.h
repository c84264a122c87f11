#pragma once
// What the renderer remembers of display objects between draws into one output size:
// when it last saw each object unchanged, and the picture of its subtree when one is kept.
// An object's version covers everything drawn inside it (not its own placement or alpha),
// so a picture made at one version stays right for as long as the version holds.

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/display_object.h"
#include "platform/render/frame_damage.h"
#include "platform/render/picture.h"
#include "platform/render/spare_pictures.h"

namespace pv {

struct CacheEntry {
  std::weak_ptr<const DisplayObject> owner;
  unsigned long serial = 0;  // one per object: a new object at a freed one's address differs

  // The last draw that saw the object.
  bool seen = false;
  unsigned long seenVersion = 0;
  DevicePlacement seenAt;

  // The kept picture; `bounds` is everything the subtree draws, in the same pixels as
  // the picture's rect (the picture holds only the part inside the output).
  bool hasPicture = false;
  Picture picture;
  PixelRect bounds;
  unsigned long pictureVersion = 0;
  DevicePlacement pictureAt;
  bool madeMoving = false;  // made while the object moved (reaching beyond the output)
  unsigned long usedInDraw = 0;
  // The shapes a leaf of art's picture shows (nullptr for a group): when the leaf goes,
  // its picture can stay as a spare for the same art shown again.
  const std::vector<Shape>* art = nullptr;

  // Unchanged since the draw that last saw it, up to a whole-pixel move.
  bool steady(unsigned long version, const DevicePlacement& at) const {
    return seen && seenVersion == version && seenAt.samePixels(at);
  }
  void see(unsigned long version, const DevicePlacement& at) {
    seen = true;
    seenVersion = version;
    seenAt = at;
  }
  void keep(Picture p, PixelRect subtreeBounds, unsigned long version, const DevicePlacement& at,
            bool moving);
  // Seen at another placement or with other art in the last draw.
  bool moving(unsigned long version, const DevicePlacement& at) const {
    return seen && !steady(version, at);
  }
  void dropPicture();
};

class PictureCache {
 public:
  // The entry of an object; nullptr for an object that is not shared-owned (a root on
  // the stack), which is then never cached.
  CacheEntry* entryFor(const DisplayObject& object);

  // Forgets objects that are gone before anything is drawn: the pictures of a screen
  // just left (the intro, once the title shows) are freed before the new one's are made.
  void beginDraw();
  // The same, for pictures made ahead of the next draw (Renderer::prepare): they and the
  // pictures found to serve count as that draw's, which then begins where this left off.
  void beginPrepare();
  // Frees the pictures no longer shown and forgets objects that are gone.
  void endDraw();
  unsigned long draw() const { return draw_; }

  size_t pictureBytes() const;
  size_t size() const { return entries_.size(); }
  // Whether a leaf on the stage keeps a picture of this art at this placement.
  bool holds(const std::vector<Shape>* art, const DevicePlacement& at) const;
  // Makes room for a new picture of `bytes` within `budget`, letting go of spare pictures
  // first (the least likely to be shown first), then of pictures not shown yet in this
  // draw, the longest unshown first. False when it cannot.
  bool makeRoom(size_t bytes, size_t budget);
  // The same between draws, for a spare of this rank: only spares of a later rank go, and
  // pictures the last draw did not show; never what the screen shows now.
  bool makeRoomAhead(size_t bytes, size_t budget, int rank);
  // Pictures of art not on the stage (Renderer::planAhead); a leaf that goes keeps its
  // picture here when its art is wanted.
  SparePictures spares;

  // What the last draw into this size composited, and the pixels it drew into: a target
  // that still holds them needs only the changed part drawn again.
  std::vector<DrawnUnit> lastUnits;
  const unsigned char* lastTarget = nullptr;

 private:
  void forgetGone();
  // Drops pictures not shown in draw `keep` until `bytes` more fit with `total`.
  bool dropUnshown(size_t total, size_t bytes, size_t budget, unsigned long keep);

  std::unordered_map<const DisplayObject*, CacheEntry> entries_;
  unsigned long draw_ = 0;
  bool prepared_ = false;  // the coming draw has begun, ahead
  unsigned long serials_ = 0;
};

}  // namespace pv
