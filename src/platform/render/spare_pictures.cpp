/*
 * Holds spare pictures in a flat list, each matched by the address of its shapes and its placement
 * on the output. A plan gives wanted art its ranks and re-ranks the spares already held. Pictures
 * then come in through keepIfWanted or put, and leave through take, or through dropLeastWanted
 * when room is needed.
 */
#include "platform/render/spare_pictures.h"

#include <algorithm>

namespace pv {

bool SparePictures::samePlace(const DevicePlacement& a, const DevicePlacement& b) {
  // The same pixels at the same whole-pixel offset: a picture cut at the output's edge
  // holds what it holds only there.
  return a.samePixels(b) && a.ox == b.ox && a.oy == b.oy;
}

// Ranks are indexes into plan_, so a new plan changes them and a rank from an earlier plan must
// not reach put.
void SparePictures::plan(std::vector<ArtAhead> art) {
  plan_.clear();
  planAt_.clear();
  for (ArtAhead& a : art) {
    const DevicePlacement at = DevicePlacement::of(a.device);
    // rankOf searches the plan built so far, which skips repeats: A, B, A gives A rank 0 and B
    // rank 1.
    if (!a.shapes || rankOf(a.shapes.get(), at) >= 0) continue;
    plan_.push_back(std::move(a));
    planAt_.push_back(at);
  }
  for (Spare& s : spares_) {
    const int rank = rankOf(s.shapes.get(), s.at);
    s.rank = rank >= 0 ? rank : kUnwanted;
  }
}

int SparePictures::rankOf(const std::vector<Shape>* shapes, const DevicePlacement& at) const {
  for (size_t i = 0; i < plan_.size(); ++i)
    if (plan_[i].shapes.get() == shapes && samePlace(planAt_[i], at)) return static_cast<int>(i);
  return -1;
}

long SparePictures::find(const std::vector<Shape>* shapes, const DevicePlacement& at) const {
  for (size_t i = 0; i < spares_.size(); ++i)
    if (spares_[i].shapes.get() == shapes && samePlace(spares_[i].at, at))
      return static_cast<long>(i);
  return -1;
}

bool SparePictures::has(const std::vector<Shape>* shapes, const DevicePlacement& at) const {
  return find(shapes, at) >= 0;
}

// The picture is moved from only when this returns true; on false the caller still has it.
bool SparePictures::keepIfWanted(const std::vector<Shape>* shapes, const DevicePlacement& at,
                                 Picture& picture, const PixelRect& bounds) {
  const int rank = rankOf(shapes, at);
  if (rank < 0 || has(shapes, at)) return false;
  spares_.push_back(Spare{plan_[rank].shapes, at, std::move(picture), bounds, rank});
  return true;
}

// The rank must index the current plan, and no check is made for a spare already held.
void SparePictures::put(int rank, Picture picture, const PixelRect& bounds) {
  spares_.push_back(Spare{plan_[rank].shapes, planAt_[rank], std::move(picture), bounds, rank});
}

std::optional<SparePictures::Taken> SparePictures::take(const std::vector<Shape>* shapes,
                                                        const DevicePlacement& at) {
  const long i = find(shapes, at);
  if (i < 0) return std::nullopt;
  Taken taken{std::move(spares_[i].picture), spares_[i].bounds};
  spares_.erase(spares_.begin() + i);
  return taken;
}

// With ranks 0, 2 and kUnwanted held, repeated calls with 1 drop kUnwanted, then 2, then return
// false.
bool SparePictures::dropLeastWanted(int rank) {
  auto least = std::max_element(spares_.begin(), spares_.end(),
                                [](const Spare& a, const Spare& b) { return a.rank < b.rank; });
  if (least == spares_.end() || (rank != kAnyRank && least->rank <= rank)) return false;
  spares_.erase(least);
  return true;
}

size_t SparePictures::bytes() const {
  size_t total = 0;
  for (const Spare& s : spares_) total += s.picture.bytes();
  return total;
}

}  // namespace pv
