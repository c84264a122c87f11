#pragma once
// Colour emoji drawn once into an image at the emoji font's own bitmap size, then scaled
// like any picture. The font's bitmaps are compressed images: Cairo decodes and scales
// one afresh for every new size it is drawn at, a millisecond an emoji, and art that
// grows or shrinks (an item flying in, a face popping up) asks for a new size each frame.
// Each image keeps halved copies of itself, made as they are first asked for: an emoji
// shown smaller than its image is filtered from the copy nearest its size, a plain
// bilinear scale, where filtering the whole image down costs a dozen times more.

#include <cairo.h>
#include <pango/pangocairo.h>

#include <list>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/shape.h"

namespace pv {

class EmojiImages {
 public:
  // The glyph's image, and where its pixels lie in the layout's own units.
  struct Image {
    cairo_surface_t* surface = nullptr;
    double x = 0, y = 0;  // the layout point of the image's top-left corner
    double perPixel = 1;  // layout units per image pixel
    int width = 0, height = 0;
    // surface halved once, twice, ...: the same square of the layout, in fewer pixels
    std::vector<cairo_surface_t*> halves;
  };
  // What to draw: one of an image's copies.
  struct Level {
    cairo_surface_t* surface = nullptr;
    double x = 0, y = 0, perPixel = 1;
  };

  // A room and the bag show a score of emoji at a time; about thirty images of 136
  // pixels fit.
  static constexpr size_t kBudget = 2u << 20;

  EmojiImages() = default;
  ~EmojiImages();
  EmojiImages(const EmojiImages&) = delete;
  EmojiImages& operator=(const EmojiImages&) = delete;

  // The image of `layout`, whose glyphs cover `ink` (layout units), kept under `key`,
  // shown at `outputPerUnit` output pixels per layout unit (along its most stretched
  // direction): the copy with the fewest pixels that still has one for every output
  // pixel. `fallback` colours a glyph the colour font lacks, drawn from a monochrome font.
  Level imageOf(const std::string& key, PangoLayout* layout, const Rect& ink, const Color& fallback,
                double outputPerUnit);

  size_t bytes() const { return bytes_; }
  size_t size() const { return images_.size(); }

 private:
  struct Kept {
    std::string key;
    Image image;
  };
  Level levelOf(Image& image, double outputPerUnit);
  void release(Image& image);

  // Most recently used first; the least used go once the images pass their budget.
  std::list<Kept> images_;
  size_t bytes_ = 0;
};

}  // namespace pv
