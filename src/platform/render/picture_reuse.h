#pragma once
// A kept picture shown for an object that has moved since the picture was made. While an
// object moves with its art unchanged (a scrolling column, a flying item, a zoom), it is
// copied rather than drawn: shifted by whole pixels when only its position changed, or
// resampled when it also turned or grew a little. Once it holds still for a draw it is
// drawn afresh at its exact placement, so nothing at rest is ever approximate.

#include <cairo.h>

#include <optional>

#include "platform/core/display_object.h"
#include "platform/core/geometry.h"
#include "platform/render/picture_cache.h"

namespace pv {

struct PictureReuse {
  enum class Kind {
    None,       // the picture does not serve: draw the object
    Exact,      // the same pixels, moved by whole pixels
    Shifted,    // moving: moved by the whole pixels nearest to its move
    Resampled,  // moving and turned or scaled: the picture transformed, filtered
  };
  Kind kind = Kind::None;
  int dx = 0, dy = 0;       // Exact and Shifted: the move of the picture
  cairo_matrix_t toDevice;  // Resampled: from the picture's pixels to the output's
  Matrix device;            // where the subtree shows (user to output pixels)
  PixelRect bounds;         // every output pixel the picture touches

  bool approximate() const { return kind == Kind::Shifted || kind == Kind::Resampled; }
};

// Can a picture made at `made` stand in for the art at `now` (both user to output
// pixels): grown or shrunk no further than a resampled picture still looks right (a
// glow, `soft`, further).
bool resamplesWell(const Matrix& made, const Matrix& now, bool soft);

// Where the object shows once its motion ends (display_object.h's resting matrix): its
// `device` with the placement of each moving object on the way up to `root` replaced by
// its resting one; none when none of them moves so.
std::optional<Matrix> restingDevice(const DisplayObject& object, const Matrix& device,
                                    const DisplayObject* root);

// How `entry`'s picture can show the object at `device` within `limit` (the output
// pixels that matter), given the object's current version.
PictureReuse reuseOf(const CacheEntry& entry, unsigned long version, const cairo_matrix_t& device,
                     const PixelRect& limit);

}  // namespace pv
