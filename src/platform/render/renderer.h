#pragma once
// Draws the display tree with Cairo, for the window (into its pixel buffer, at the
// window's resolution) and for headless PNG shots, with the same pixels in both.
//
// The 800 x 480 stage is stretched to fill the output exactly (the scale may differ
// across and down), drawn at the output's resolution so vectors stay sharp. Between
// draws the renderer keeps a picture of each leaf of vector art and of each group
// (translucent, glowing, or clipped askew; a clip square to the pixels cuts its parts'
// pictures as they are copied), keyed on the object's version and its placement on the
// output up to whole pixels; a draw walks the tree, copies the pictures that still
// hold and draws afresh only what changed. An object whose art changed is drawn afresh
// until it holds still for one draw; a new one gets its picture at once (or, when asked,
// a big opaque one is painted straight first: setStraightFirst). An object that
// only moves is copied from its picture near where it is (picture_reuse.h) and drawn
// exactly once it rests; a picture it needs on the way is made where its tween or its
// timeline's next key leaves it, so it is exact at rest with nothing made again. Plain
// rectangles (backdrops, fades) keep no picture. Into the window's buffer, art under an
// opaque rectangle over the whole output (a new scene's sky) is neither drawn nor kept.
// Between frames, prepare() makes ahead the pictures the next draw would make, and those
// of art it would draw afresh or copy turned (the window runs each frame's logic a beat
// early for it), so the draw at the beat only copies them.
//
// Use one renderer per stage and output: it keeps the pictures of two output sizes.

#include <cairo.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/display_object.h"
#include "platform/render/band_shapes.h"
#include "platform/render/picture_cache.h"
#include "platform/render/picture_reuse.h"
#include "platform/render/shape_painter.h"

namespace pv {

class Renderer {
 public:
  // What one draw did, for tests and benchmarks.
  struct Stats {
    int picturesMade = 0;     // subtrees drawn into a kept picture
    int picturesReused = 0;   // kept pictures copied as they were
    int picturesMoved = 0;    // kept pictures of moving art copied near where it is now
    int drawnAfresh = 0;      // leaves whose shapes were drawn (onto the output or a picture)
    size_t pictureBytes = 0;  // memory held by kept pictures after the draw
    size_t onceBytes = 0;     // the biggest picture made for this draw only (a group, or
                              // art over the budget): no more than the pixels drawn again
    size_t emojiBytes = 0;    // memory held by the images of emoji (emoji_images.h)
    long redrawnPixels = 0;   // output pixels drawn again (all of them in a full draw)
    int picturesReady = 0;    // leaves new on the stage that found their picture made ahead
  };

  Renderer() = default;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws `stage` (a root; its own placement applies too) over an opaque black ground
  // into an ARGB32 image surface of any size (nothing when it is not one).
  void draw(const DisplayObject& stage, cairo_surface_t* target);
  // The same into caller-owned pixels: premultiplied ARGB32 in native byte order, which
  // is SDL_PIXELFORMAT_ARGB8888 on little-endian machines.
  void draw(const DisplayObject& stage, unsigned char* pixels, int width, int height, int stride);
  // The same into pixels that still hold this renderer's last picture of this root at
  // this size (the window's own buffer): only what changed is drawn again. Returns the
  // rectangles drawn, which are all of the pixels when the last picture is not there.
  std::vector<PixelRect> drawChanges(const DisplayObject& stage, unsigned char* pixels, int width,
                                     int height, int stride);
  // An (800 * scale) x (480 * scale) PNG. On failure returns false and, when `error` is
  // given, says why in one line.
  bool writePng(const DisplayObject& stage, const std::string& path, int scale = 1,
                std::string* error = nullptr);

  // True when something drawn changed since the last draw, or that draw was of another
  // root or another size: the window draws only then, so an idle room costs nothing.
  bool changedSinceLastDraw(const DisplayObject& stage, int width, int height) const;

  // Between frames: makes the pictures the next draw of `stage` at this size would make
  // at once (art new on the stage, art that only moved, held still or lost its picture),
  // of art it would draw afresh (art that changed) and of small art it would copy turned
  // (an item spinning), so that draw only copies them straight. Draws nothing; returns
  // how many pictures it made, at most `most` (a negative number: no limit). On a still
  // screen it makes the pictures of art painted straight at first (big new art).
  int prepare(const DisplayObject& stage, int width, int height, int most = -1);

  // Views that are not on the stage yet: `art` is the leaves of art they show, the most
  // likely first, placed on an output of this size. From now on a leaf of that art that
  // leaves the stage keeps its picture as a spare, and prepareAhead makes the rest; a
  // leaf that comes onto the stage with the same art at the same place takes its spare.
  // The spares share the picture budget, below what the screen shows.
  void planAhead(std::vector<ArtAhead> art, int width, int height);
  // Makes the picture of the next planned leaf that has none (at most one a call, and
  // none of art the stage holds already); false once every planned leaf was seen to.
  bool prepareAhead(int width, int height);
  // Spare pictures held for an output of this size, and their memory.
  size_t spareCount(int width, int height) const;

  // Big new opaque art (a room's walls as the view changes) painted straight onto the
  // output, many rows at once, instead of through a picture made in the same draw; its
  // picture is made by a later prepare(). For the window, which has still moments for
  // that; off, a new object gets its picture at once.
  void setStraightFirst(bool on) { straightFirst_ = on; }
  // With caching off every draw is made afresh (the reference the cache must match).
  void setCaching(bool on);
  // The most memory the kept pictures of one output size may hold (0: three and a quarter
  // times the output's own pixels, at least 8 MB and at most 36 MB, so that the game's
  // memory does not grow with the screen past full HD). Art whose picture does not fit is drawn
  // through the pixels drawn again only: straight, when it needs no picture, else from a
  // picture of just those pixels, let go at once. Pictures come first in drawing order
  // (the room's ground, the biggest and dearest to draw, first).
  void setPictureBudget(size_t bytes) { budget_ = bytes; }
  bool caching() const { return caching_; }
  const Stats& lastDrawStats() const { return stats_; }

 private:
  struct Pass;
  struct Stamp {
    const DisplayObject* root = nullptr;
    unsigned long version = 0;
    Matrix placement;
    double alpha = 1;
    bool visible = true;
    int width = 0, height = 0;
    bool operator==(const Stamp& o) const;
  };
  static Stamp stampOf(const DisplayObject& stage, int width, int height);

  PictureCache* cacheFor(int width, int height);
  std::vector<PixelRect> render(const DisplayObject& stage, cairo_surface_t* target,
                                bool changesOnly);
  // The units the draw will composite, in order; false when some part cannot be told
  // apart from one draw to the next (then every draw is whole).
  // `shown`: the pixels the clips above let through.
  bool collectUnits(const DisplayObject& object, const Matrix& parent, bool root,
                    PictureCache& cache, const PixelRect& surface, const PixelRect& shown,
                    std::vector<DrawnUnit>& out);
  void drawObject(const DisplayObject& object, Pass& pass, bool root);
  void drawKept(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
                double alpha, Pass& pass);
  // Where to make the picture of art in motion: its resting place on the output, when it
  // will rest wholly inside the output and a picture made there can stand in for it on
  // the way (then it is copied near where it is until it rests, and exact at rest, with
  // no picture made again); none otherwise.
  std::optional<Matrix> restingPlacement(const DisplayObject& object, const CacheEntry& entry,
                                         const Matrix& device, const PixelRect& surface);
  // Makes the object's kept picture at its resting placement, to be copied near where the
  // object is now (`device`); false when that cannot be done (nothing is kept then).
  bool keepAtRest(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
                  const Matrix& rest, const Pass& pass);
  // The pixels a kept picture of the object holds: those that matter on the output, and
  // for art in motion a little beyond its edges.
  PixelRect reachOf(const DisplayObject& object, bool moving, const cairo_matrix_t& device,
                    const Pass& pass) const;
  // Is a picture of the object worth making in a draw that meets it so?
  bool worthKeeping(const DisplayObject& object, const CacheEntry& entry,
                    const cairo_matrix_t& device, double alpha);
  // Makes and keeps the object's picture for the draw: where it will rest when it is on
  // its way there (restingPlacement), else where it is. None when it does not fit the
  // budget (`unkept` then holds the picture if it was drawn already).
  enum class Kept { None, AtRest, Here };
  Kept keepFor(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
               const Pass& pass, Picture& unkept);
  // Big new art with no spare, not on its way somewhere: painted straight onto the
  // output in this draw, its picture made later.
  bool paintsStraightFirst(const DisplayObject& object, const CacheEntry& entry,
                           const cairo_matrix_t& device, double alpha, const PictureCache& cache,
                           const PixelRect& surface);
  // A leaf of art new here takes the spare made for it; false when there is none.
  bool takeSpare(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
                 const Pass& pass);
  // Makes and keeps the object's picture at `device` inside `reach`, within the budget.
  // False when it does not fit; `unkept` then holds the picture if it was drawn already.
  bool keepPicture(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
                   const PixelRect& reach, bool moving, const Pass& pass, Picture& unkept);
  // prepare's walk, in collectUnits' order; `shown` as there, `index` counts the units.
  // `left`: how many more pictures it may make.
  int prepareIn(const DisplayObject& object, const Matrix& parent, bool root, const Pass& pass,
                const PixelRect& shown, size_t hidden, size_t& index, int& left);
  // Makes the picture the next draw would make of this unit at once, or of art it would
  // draw afresh; true when it did.
  bool prepareKept(const DisplayObject& object, CacheEntry& entry, const cairo_matrix_t& device,
                   double alpha, const Pass& pass, const PixelRect& shown);
  // Copies the kept picture near where the object is now (moving art).
  void showNear(const DisplayObject& object, CacheEntry& entry, const PictureReuse& reuse,
                double alpha, Pass& pass);
  void drawAfresh(const DisplayObject& object, const cairo_matrix_t& device, double alpha,
                  Pass& pass);
  // Does anything the subtree draws at `device` touch the pixels `visible`?
  bool showsIn(const DisplayObject& object, const cairo_matrix_t& device, const PixelRect& visible);
  // The pixels a picture made for this draw only must hold: those drawn again (and the
  // reach of the object's glow around them).
  PixelRect onceLimit(const DisplayObject& object, const cairo_matrix_t& device,
                      const Pass& pass) const;
  // The object's one leaf of art (itself or its only child, renderer.cpp's soleArt)
  // painted straight into the pass at the object's opacity.
  void paintArt(const DisplayObject& object, const Graphic& art, double alpha, Pass& pass);
  // Cuts cr to the object's clip rectangle, for copying the object's picture out.
  void clipTo(const DisplayObject& object, const cairo_matrix_t& device, Pass& pass);
  // The object's shapes and children, drawn into the pass.
  void drawContent(const DisplayObject& object, Pass& pass);
  // About the memory makePicture takes for the object's picture inside `limit`.
  size_t pictureBytes(const DisplayObject& object, const cairo_matrix_t& device,
                      const PixelRect& limit);
  // What a picture is made for. A kept one lives in pages of its own and holds no
  // pictures of its parts (nor does art over the budget, shown once); a group shown once
  // copies its parts' kept pictures in.
  enum class PictureUse { Kept, OverBudget, Group };
  // The object shown this once, through the pixels drawn again: from pictures made for
  // this draw only, a strip of rows at a time.
  void showOnce(const DisplayObject& object, const cairo_matrix_t& device, double alpha,
                PictureUse use, Pass& pass);
  // The object's content (not its own alpha or clip) drawn into a picture of its own,
  // inside `limit`. `bounds` receives the pixels all of the content covers.
  Picture makePicture(const DisplayObject& object, const cairo_matrix_t& device,
                      const PixelRect& limit, const Pass& outer, PictureUse use, PixelRect* bounds);
  // The cleared picture makePicture draws into.
  Picture blankPicture(const DisplayObject& object, const cairo_matrix_t& device,
                       const PixelRect& limit, PictureUse use, PixelRect* bounds);

  // The same, its pages taken when it is painted (paintLater).
  Picture reservedPicture(const DisplayObject& object, const cairo_matrix_t& device,
                          const PixelRect& limit, PixelRect* bounds);
  // A kept picture prepare() paints once its walk is done, beside the others.
  struct LaterPicture {
    Picture* picture;  // the entry's own
    const Graphic* art;
    cairo_matrix_t device;
  };
  // Paints them (leaves of shapes alone, with no glow or clip), side by side on the helper
  // threads, each with a painter of its own; text by this thread's painter.
  void paintLater(std::vector<LaterPicture>& later);

  ShapePainter painter_;
  BandShapes bandShapes_{painter_};  // big leaves painted in bands of rows at once
  bool caching_ = true;
  bool straightFirst_ = false;
  size_t budget_ = 0;
  size_t budgetFor(const PixelRect& output) const;
  // One cache per output size (the window, and now and then a shot of another size).
  std::list<std::pair<std::pair<int, int>, PictureCache>> caches_;
  Stamp last_;
  Stats stats_;
  size_t aheadNext_ = 0;                        // the planned leaf prepareAhead sees to next
  std::vector<LaterPicture>* later_ = nullptr;  // while prepare() walks
  const DisplayObject* root_ = nullptr;         // the root being drawn
};

}  // namespace pv
