#pragma once
// Paints the shapes of the content library with Cairo: the outline the engine hit-tests
// (traceShapePath), filled and stroked with solid or gradient paint; text through Pango,
// emoji from their images (emoji_images.h).

#include <cairo.h>

#include "platform/core/shape.h"
#include "platform/render/emoji_images.h"
#include "platform/render/glyph_cache.h"
#include "platform/render/gradient_source.h"

namespace pv {

class ShapePainter {
 public:
  void paint(cairo_t* cr, const Shape& shape);

  // The area paint() may touch, in the shape's space (anti-aliasing not included).
  Rect paintedBounds(const Shape& shape);

  GlyphCache& glyphs() { return glyphs_; }
  const EmojiImages& emojiImages() const { return emoji_; }
  // After a draw: scratch memory beyond everyday needs is given back.
  void trim() { gradients_.trim(); }

 private:
  // Fills or strokes cr's path (which stays) with the paint.
  void paintPath(cairo_t* cr, const Paint& paint, bool stroke);
  void paintGlyphs(cairo_t* cr, const Shape& shape);
  void paintEmoji(cairo_t* cr, const Shape& shape, const GlyphPlacement& p);

  GlyphCache glyphs_;
  EmojiImages emoji_;
  GradientSource gradients_;
};

}  // namespace pv
