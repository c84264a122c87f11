#pragma once
// Pictures of leaves of art that are not on the stage: made ahead for the views one tap
// can reach, or kept from a view just left that one tap brings back. A leaf of art that
// appears with the same shapes at the same place on the output takes its picture from
// here, so a change of view only copies pictures. Each spare has the rank its art has in
// the plan of wanted art (0 the most wanted); spares of art no longer wanted rank last.

#include <cairo.h>

#include <climits>
#include <optional>
#include <vector>

#include "platform/core/display_object.h"
#include "platform/render/picture.h"

namespace pv {

// A leaf of art as a coming view will show it: its shapes and its placement on the output.
struct ArtAhead {
  Graphic::Shapes shapes;
  cairo_matrix_t device;
};

class SparePictures {
 public:
  static constexpr int kUnwanted = INT_MAX - 1;
  static constexpr int kAnyRank = -1;

  // The art wanted from now on, the most wanted first (a piece listed twice counts once).
  void plan(std::vector<ArtAhead> art);
  const std::vector<ArtAhead>& planned() const { return plan_; }

  // Where the art ranks in the plan; -1 when it is not wanted.
  int rankOf(const std::vector<Shape>* shapes, const DevicePlacement& at) const;
  bool has(const std::vector<Shape>* shapes, const DevicePlacement& at) const;
  // Keeps the picture of a leaf that leaves the stage when its art is wanted.
  bool keepIfWanted(const std::vector<Shape>* shapes, const DevicePlacement& at, Picture& picture,
                    const PixelRect& bounds);
  // Keeps the picture made ahead for the planned art of this rank.
  void put(int rank, Picture picture, const PixelRect& bounds);

  struct Taken {
    Picture picture;
    PixelRect bounds;
  };
  // The spare of this art at this placement, given up to a leaf that shows it.
  std::optional<Taken> take(const std::vector<Shape>* shapes, const DevicePlacement& at);
  // Drops the least wanted spare ranked after `rank` (kAnyRank: any); false when none is.
  bool dropLeastWanted(int rank);

  size_t bytes() const;
  size_t size() const { return spares_.size(); }

 private:
  struct Spare {
    Graphic::Shapes shapes;  // held, so the address stays this art's
    DevicePlacement at;
    Picture picture;
    PixelRect bounds;
    int rank = kUnwanted;
  };
  static bool samePlace(const DevicePlacement& a, const DevicePlacement& b);
  long find(const std::vector<Shape>* shapes, const DevicePlacement& at) const;

  std::vector<ArtAhead> plan_;
  std::vector<DevicePlacement> planAt_;  // plan_'s placements, as the cache keys them
  std::vector<Spare> spares_;
};

}  // namespace pv
