#include "platform/render/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>

#include "platform/render/band_shapes.h"
#include "platform/render/bands.h"
#include "platform/render/image_composite.h"
#include "platform/render/inner_glow.h"
#include "platform/render/picture_reuse.h"
#include "platform/render/subtree_bounds.h"

namespace pv {
namespace {

// Anti-aliased edges reach a pixel beyond the geometry; one more covers rounding.
constexpr int kEdgeMargin = 2;
// Output sizes that keep their pictures at once: the window and the odd shot.
constexpr size_t kSizesKept = 2;
// New art whose picture would hold this much is painted straight at first (a room's
// walls and floor as the view changes), in bands of rows at once: making its picture
// first would cost the frame the picture's pages and a copy besides.
constexpr size_t kStraightFirstBytes = size_t{1} << 19;
// The most a picture made for one draw only holds at once (a strip of its rows).
constexpr size_t kOnceStripBytes = size_t{4} << 20;

cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

Matrix fromCairo(const cairo_matrix_t& c) {
  return Matrix{c.xx, c.yx, c.xy, c.yy, c.x0, c.y0};
}

struct GlowRadius {
  int x = 0, y = 0;
};

GlowRadius glowRadius(const InnerGlow& glow, const cairo_matrix_t& device) {
  return {blurRadius(glow.blurX, std::hypot(device.xx, device.yx)),
          blurRadius(glow.blurY, std::hypot(device.xy, device.yy))};
}

// The pixels a picture of the object must hold to be right inside `visible`: a glow near
// the edge depends on what lies just beyond it.
PixelRect pictureLimit(const DisplayObject& object, const cairo_matrix_t& device,
                       const PixelRect& visible) {
  if (!object.filter()) return visible;
  const GlowRadius r = glowRadius(*object.filter(), device);
  return visible.grown(std::max(r.x, r.y) + 1);
}

// Scaled and moved, or turned by quarter turns: rectangles stay square to the pixels.
bool squareOnDevice(const cairo_matrix_t& m) {
  constexpr double eps = 1e-9;
  return (std::fabs(m.yx) < eps && std::fabs(m.xy) < eps) ||
         (std::fabs(m.xx) < eps && std::fabs(m.yy) < eps);
}

// A clip cut by a rectangle square to the pixels (the bag's column): walked like any
// other, each part's picture copied through the cut, so its parts keep their own
// pictures as they scroll.
bool openClip(const DisplayObject& object, const cairo_matrix_t& device) {
  return object.clipRect() && !object.filter() && !dynamic_cast<const Graphic*>(&object) &&
         squareOnDevice(device);
}

// The whole pixels a clip square to the pixels cuts to.
PixelRect clipPixels(const DisplayObject& object, const Matrix& device) {
  return PixelRect::rounded(device.applyToRect(*object.clipRect()));
}

// Whether the subtree draws at least `count` leaves of art.
bool drawsLeaves(const DisplayObject& object, int& count) {
  if (dynamic_cast<const Graphic*>(&object) && --count <= 0) return true;
  for (const DisplayObject::Ptr& child : object.children())
    if (drawsAnything(*child) && drawsLeaves(*child, count)) return true;
  return false;
}

// A group of several leaves on its way somewhere as a whole, its own placement in a tween
// (the intro's cottage zooming in to its window). Each leaf's picture would be copied
// grown or moved over the others; the group's one picture is copied once.
bool movesAsOne(const DisplayObject& object) {
  if (dynamic_cast<const Graphic*>(&object) || object.clipRect()) return false;
  const std::optional<Matrix>& rest = object.restingMatrix();
  int leaves = 2;
  return rest && *rest != object.localMatrix() && drawsLeaves(object, leaves);
}

// Which objects keep a picture of themselves: the leaves of vector art, and groups
// (translucent, glowing, clipped askew, or moving as one), whose picture is costly to make
// afresh. Other clips are walked on every draw and copy their parts' pictures, so a change
// inside a clip redraws only the part that changed, never the clip's whole subtree.
bool keepsPicture(const DisplayObject& object, double alpha, const cairo_matrix_t& device) {
  return alpha < 1 || object.filter() || (object.clipRect() && !openClip(object, device)) ||
         dynamic_cast<const Graphic*>(&object) || movesAsOne(object);
}

// Whole-pixel arithmetic stays in range: nothing placed this far off any output, or
// scaled this much, can be seen anyway.
bool withinReach(const cairo_matrix_t& m) {
  constexpr double reach = 1e7;
  return std::fabs(m.xx) < reach && std::fabs(m.yx) < reach && std::fabs(m.xy) < reach &&
         std::fabs(m.yy) < reach && std::fabs(m.x0) < reach && std::fabs(m.y0) < reach;
}

// Art that costs no more to draw than its picture costs to copy: unstroked rectangles
// square to the pixels, in one colour or a gradient that is the same along each row (a
// backdrop). Such a leaf is drawn each time and keeps no picture: at full screen a
// backdrop's picture would hold eight megabytes for nothing.
bool plainRect(const Shape& s) {
  return s.kind == Shape::Kind::Rect && s.fill && !s.stroke &&
         (s.fill->kind == Paint::Kind::Solid ||
          (s.fill->kind == Paint::Kind::Linear && s.fill->x0 == s.fill->x1));
}

bool squareNoTurn(const cairo_matrix_t& m) {
  return std::fabs(m.yx) < 1e-9 && std::fabs(m.xy) < 1e-9;
}

bool plainBackdrop(const DisplayObject& object, const cairo_matrix_t& device) {
  const auto* graphic = dynamic_cast<const Graphic*>(&object);
  if (!graphic || object.filter() || object.clipRect() || !squareNoTurn(device)) return false;
  const std::vector<Shape>& shapes = graphic->shapes();
  return !shapes.empty() && std::all_of(shapes.begin(), shapes.end(), plainRect);
}

// The one leaf of art an object draws: itself, or its only child placed plainly inside
// it (no opacity, glow or clip of its own).
const Graphic* soleArt(const DisplayObject& object) {
  if (object.filter() || object.clipRect()) return nullptr;
  if (const auto* graphic = dynamic_cast<const Graphic*>(&object))
    return object.children().empty() ? graphic : nullptr;
  if (object.children().size() != 1) return nullptr;
  const DisplayObject& art = *object.children().front();
  if (art.filter() || art.clipRect() || !art.children().empty() || !(art.alpha() >= 1) ||
      !drawsAnything(art))
    return nullptr;
  return dynamic_cast<const Graphic*>(&art);
}

// A fade: a translucent object whose art is one rectangle in one colour, square to the
// pixels. Drawn with its opacity in the colour, it costs a third of a copied picture.
const Graphic* fadeArt(const DisplayObject& object, const cairo_matrix_t& device) {
  const Graphic* graphic = soleArt(object);
  if (!graphic || !squareNoTurn(device) || graphic->shapes().size() != 1) return nullptr;
  const Matrix m = graphic->localMatrix();
  if (graphic != &object && (std::fabs(m.b) > 1e-9 || std::fabs(m.c) > 1e-9)) return nullptr;
  const Shape& s = graphic->shapes().front();
  return plainRect(s) && s.fill->kind == Paint::Kind::Solid ? graphic : nullptr;
}

// Art that hides everything drawn before it: its first shape an opaque rectangle, square
// to the pixels, over every pixel of the output (the escape's garden, the intro's sky).
bool coversOutput(const DisplayObject& object, const Matrix& device, double alpha,
                  const PixelRect& surface) {
  const Graphic* art = alpha >= 1 ? soleArt(object) : nullptr;
  if (!art || art->shapes().empty()) return false;
  const Matrix m = art == &object ? device : device * art->localMatrix();
  if (!squareNoTurn(toCairo(m))) return false;
  const Shape& s = art->shapes().front();
  if (s.kind != Shape::Kind::Rect || !s.fill || !(s.fill->color.a >= 1)) return false;
  if (s.fill->kind != Paint::Kind::Solid &&
      !std::all_of(s.fill->stops.begin(), s.fill->stops.end(),
                   [](const GradientStop& g) { return g.color.a >= 1; }))
    return false;
  const Rect r = m.applyToRect(s.box);
  return r.x <= surface.x && r.y <= surface.y && r.right() >= surface.right() &&
         r.bottom() >= surface.bottom();
}

bool cheapToDraw(const DisplayObject& object, const cairo_matrix_t& device, double alpha) {
  return alpha < 1 ? fadeArt(object, device) != nullptr : plainBackdrop(object, device);
}

// The shape with its fill's opacity scaled: one filled shape drawn so looks as its
// picture copied at that opacity.
Shape faded(const Shape& shape, double alpha) {
  Shape s = shape;
  s.fill->color.a *= alpha;
  for (GradientStop& stop : s.fill->stops) stop.color.a *= alpha;
  return s;
}

// Art whose look can be drawn straight onto the output, with no picture between: one
// leaf, opaque, or translucent with one filled shape and no outline (a glow, a flash).
const Graphic* straightArt(const DisplayObject& object, double alpha) {
  const Graphic* graphic = soleArt(object);
  if (!graphic || alpha >= 1) return graphic;
  const std::vector<Shape>& shapes = graphic->shapes();
  const bool one = shapes.size() == 1 && shapes.front().fill && !shapes.front().stroke &&
                   !shapes.front().isGlyph();
  return one ? graphic : nullptr;
}

// A glow: shapes filled with radial gradients that fade out to nothing at their rim, and
// no outline, so nothing in it is a hard edge.
bool softArt(const DisplayObject& object) {
  const auto* graphic = dynamic_cast<const Graphic*>(&object);
  if (!graphic || graphic->shapes().empty()) return false;
  const std::vector<Shape>& shapes = graphic->shapes();
  return std::all_of(shapes.begin(), shapes.end(), [](const Shape& s) {
    if (!s.fill || s.stroke || s.fill->kind != Paint::Kind::Radial || s.fill->stops.empty())
      return false;
    const auto last = std::max_element(
        s.fill->stops.begin(), s.fill->stops.end(),
        [](const GradientStop& a, const GradientStop& b) { return a.offset < b.offset; });
    if (last->color.a != 0) return false;
    // The shape's outline must lie where the glow has faded out.
    const Paint& g = *s.fill;
    const Rect& b = s.box;
    if (s.kind == Shape::Kind::Rect)
      return g.cx - g.radius >= b.x && g.cx + g.radius <= b.right() && g.cy - g.radius >= b.y &&
             g.cy + g.radius <= b.bottom();
    const double rx = b.width / 2, ry = b.height / 2;
    return s.kind == Shape::Kind::Ellipse && std::fabs(b.x + rx - g.cx) < 1e-9 &&
           std::fabs(b.y + ry - g.cy) < 1e-9 && std::min(rx, ry) >= g.radius;
  });
}

// A leaf of art whose picture shows its shapes and nothing else: one that can be a spare.
const Graphic* spareableArt(const DisplayObject& object) {
  const auto* graphic = dynamic_cast<const Graphic*>(&object);
  return graphic && graphic->children().empty() && !object.filter() && !object.clipRect() ? graphic
                                                                                          : nullptr;
}

}  // namespace

// One walk over the tree into one Cairo context.
struct Renderer::Pass {
  cairo_t* cr = nullptr;
  PixelRect surface;  // the pixels of cr's target
  // The pixels of the target that can show: inside a clipped group's picture, those
  // inside its clip (the rest is cut off as the picture is copied out).
  PixelRect visible;
  PictureCache* cache = nullptr;  // nullptr: nothing is kept
  bool mayKeep = true;            // false while drawing into a kept picture
  // On the output: the units in drawing order and the rectangles being drawn again; a
  // unit outside them all is left as it is.
  const std::vector<DrawnUnit>* units = nullptr;
  const std::vector<PixelRect>* damage = nullptr;
  size_t nextUnit = 0;
  size_t hiddenUnits = 0;  // the first units, under one that covers the output
  bool output = false;     // drawing onto the output itself, not into a picture
};

namespace {

// What a draw into the output changes, a little wider so that no shape's edge is cut
// where pixels show: a picture made for this draw only needs no more (and the pixels of
// its glow's reach). All of `surface` inside a picture.
PixelRect drawnNow(const PixelRect& surface, const std::vector<PixelRect>* damage) {
  if (!damage || damage->empty()) return surface;
  PixelRect all = damage->front();
  for (const PixelRect& r : *damage) {
    const int l = std::min(all.x, r.x), t = std::min(all.y, r.y);
    all = {l, t, std::max(all.right(), r.right()) - l, std::max(all.bottom(), r.bottom()) - t};
  }
  return all.grown(kEdgeMargin);
}

bool touchesAny(const PixelRect& r, const std::vector<PixelRect>& rects) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const PixelRect& d) { return !r.intersect(d).empty(); });
}

// A root that is a plain container: everything it draws is in its units.
bool plainRoot(const DisplayObject& root) {
  return !dynamic_cast<const Graphic*>(&root) && !(root.alpha() < 1) && !root.filter() &&
         !root.clipRect();
}

}  // namespace

bool Renderer::Stamp::operator==(const Stamp& o) const {
  return root == o.root && version == o.version && placement == o.placement && alpha == o.alpha &&
         visible == o.visible && width == o.width && height == o.height;
}

Renderer::Stamp Renderer::stampOf(const DisplayObject& stage, int width, int height) {
  // The root's own placement is not part of its version (that counts for its parent).
  return Stamp{&stage, stage.version(), stage.localMatrix(), stage.alpha(), stage.visible(),
               width,  height};
}

bool Renderer::changedSinceLastDraw(const DisplayObject& stage, int width, int height) const {
  return !(stampOf(stage, width, height) == last_);
}

void Renderer::setCaching(bool on) {
  caching_ = on;
  if (!on) caches_.clear();
}

size_t Renderer::budgetFor(const PixelRect& output) const {
  if (budget_) return budget_;
  // Three and a quarter outputs' worth: the busiest room's ground, its things, the bag and
  // a door in motion fit. At least 8 MB: on a small output the pictures' margins take a
  // bigger share (at 800 x 480 the bag's boxes would otherwise go without pictures, drawn
  // again in every frame they move). At most 20 MB: past that the screen's own buffer
  // grows and the pictures do not (a full-screen game stays under 80 MB at full HD and
  // 120 MB at 4K); the biggest art that does not fit, a room's walls, is painted
  // straight, in bands of rows at once.
  const size_t screen = static_cast<size_t>(output.width) * output.height * 4;
  return std::clamp<size_t>(screen * 13 / 4, 8u << 20, 20u << 20);
}

PictureCache* Renderer::cacheFor(int width, int height) {
  if (!caching_) return nullptr;
  const std::pair<int, int> size{width, height};
  auto it =
      std::find_if(caches_.begin(), caches_.end(), [&](const auto& c) { return c.first == size; });
  if (it != caches_.end()) {
    caches_.splice(caches_.begin(), caches_, it);
  } else {
    caches_.emplace_front(size, PictureCache());
    if (caches_.size() > kSizesKept) caches_.pop_back();
  }
  return &caches_.front().second;
}

void Renderer::draw(const DisplayObject& stage, cairo_surface_t* target) {
  render(stage, target, false);
}

void Renderer::draw(const DisplayObject& stage, unsigned char* pixels, int width, int height,
                    int stride) {
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  render(stage, target, false);
  cairo_surface_destroy(target);
}

std::vector<PixelRect> Renderer::drawChanges(const DisplayObject& stage, unsigned char* pixels,
                                             int width, int height, int stride) {
  cairo_surface_t* target =
      cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
  std::vector<PixelRect> drawn = render(stage, target, true);
  cairo_surface_destroy(target);
  return drawn;
}

std::vector<PixelRect> Renderer::render(const DisplayObject& stage, cairo_surface_t* target,
                                        bool changesOnly) {
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  stats_ = Stats();
  if (cairo_surface_status(target) != CAIRO_STATUS_SUCCESS || width <= 0 || height <= 0) return {};
  const PixelRect surface{0, 0, width, height};
  const unsigned char* data = cairo_image_surface_get_data(target);

  root_ = &stage;
  PictureCache* cache = cacheFor(width, height);
  if (cache) cache->beginDraw();
  std::vector<DrawnUnit> units;
  const Matrix toOutput{width / Stage::kWidth, 0, 0, height / Stage::kHeight, 0, 0};
  const bool tracked = cache && plainRoot(stage) &&
                       collectUnits(stage, toOutput, true, *cache, surface, surface, units);
  // The target still shows the last draw of this root here: only what changed is drawn.
  Stamp now = stampOf(stage, width, height);
  now.version = last_.version;
  const bool retained = changesOnly && tracked && cache->lastTarget == data && now == last_;
  std::vector<PixelRect> damage =
      retained ? frameDamage(cache->lastUnits, units, surface) : std::vector<PixelRect>{surface};

  // Art under one that covers the output is neither drawn nor kept, and the black ground
  // under it is not painted either.
  std::optional<size_t> cover;
  for (size_t i = tracked ? units.size() : 0; i-- > 0;)
    if (units[i].covers) {
      cover = i;
      break;
    }

  cairo_t* cr = cairo_create(target);
  for (const PixelRect& r : damage) {
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    stats_.redrawnPixels += static_cast<long>(r.width) * r.height;
  }
  cairo_clip(cr);
  if (!cover &&
      !fillInBands(cr, Rect{0, 0, static_cast<double>(width), static_cast<double>(height)},
                   Color{0, 0, 0, 1})) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  }
  cairo_scale(cr, width / Stage::kWidth, height / Stage::kHeight);

  Pass pass{cr, surface, surface, cache, true};
  pass.output = true;
  if (tracked) {
    pass.units = &units;
    pass.damage = &damage;
    pass.hiddenUnits = cover.value_or(0);
  }
  drawObject(stage, pass, true);
  cairo_destroy(cr);
  cairo_surface_flush(target);
  painter_.trim();
  bandShapes_.trim();
  stats_.emojiBytes = painter_.emojiImages().bytes();
  if (cache) {
    cache->endDraw();
    stats_.pictureBytes = cache->pictureBytes();
    cache->lastUnits = tracked ? std::move(units) : std::vector<DrawnUnit>{};
    cache->lastTarget = tracked ? data : nullptr;
  }
  last_ = stampOf(stage, width, height);
  return damage;
}

bool Renderer::collectUnits(const DisplayObject& object, const Matrix& parent, bool root,
                            PictureCache& cache, const PixelRect& surface, const PixelRect& shown,
                            std::vector<DrawnUnit>& out) {
  // The same choices drawObject makes, in the same order.
  if (!drawsAnything(object)) return true;
  const Matrix device = parent * object.localMatrix();
  if (!withinReach(toCairo(device))) return true;
  const double alpha = std::min(1.0, object.alpha());
  if (!root && keepsPicture(object, alpha, toCairo(device))) {
    CacheEntry* entry = cache.entryFor(object);
    if (!entry) return false;
    const cairo_matrix_t m = toCairo(device);
    const PictureReuse reuse =
        reuseOf(*entry, object.version(), m, pictureLimit(object, m, surface));
    DrawnUnit unit{entry->serial, object.version(), device, alpha, reuse.bounds};
    // Whatever is drawn of art in motion is drawn again, exactly, once it rests.
    unit.approximate = entry->moving(object.version(), DevicePlacement::of(m));
    if (reuse.kind == PictureReuse::Kind::None) {
      const std::optional<Rect> painted = subtreeBounds(object, device, painter_);
      unit.bounds = painted ? PixelRect::around(*painted, kEdgeMargin) : PixelRect{};
      // Its picture made where it will rest is copied near where it is now.
      if (restingPlacement(object, *entry, device, surface)) unit.approximate = true;
    } else if (reuse.approximate()) {
      unit.device = reuse.device;
    }
    // Copied near where it is, a picture may leave an edge pixel of the output half covered.
    unit.covers = !reuse.approximate() && shown.covers(surface) &&
                  coversOutput(object, device, alpha, surface);
    unit.bounds = unit.bounds.intersect(shown);
    out.push_back(unit);
    return true;
  }
  const PixelRect inside =
      openClip(object, toCairo(device)) ? shown.intersect(clipPixels(object, device)) : shown;
  for (const DisplayObject::Ptr& child : object.children())
    if (!collectUnits(*child, device, false, cache, surface, inside, out)) return false;
  return true;
}

int Renderer::prepare(const DisplayObject& stage, int width, int height, int most) {
  if (!caching_ || width <= 0 || height <= 0 || !plainRoot(stage)) return 0;
  const PixelRect surface{0, 0, width, height};
  root_ = &stage;
  PictureCache* cache = cacheFor(width, height);
  cache->beginPrepare();
  std::vector<DrawnUnit> units;
  const Matrix toOutput{width / Stage::kWidth, 0, 0, height / Stage::kHeight, 0, 0};
  if (!collectUnits(stage, toOutput, true, *cache, surface, surface, units)) return 0;
  // Art under one that covers the output is not drawn, so nothing is made of it.
  size_t hidden = 0;
  for (size_t i = units.size(); i-- > 0;)
    if (units[i].covers) {
      hidden = i;
      break;
    }
  const Pass pass{nullptr, surface, surface, cache, true};
  size_t index = 0;
  int left = most;
  std::vector<LaterPicture> later;
  later_ = &later;
  const int made = prepareIn(stage, toOutput, true, pass, surface, hidden, index, left);
  later_ = nullptr;
  paintLater(later);
  painter_.trim();
  bandShapes_.trim();
  return made;
}

int Renderer::prepareIn(const DisplayObject& object, const Matrix& parent, bool root,
                        const Pass& pass, const PixelRect& shown, size_t hidden, size_t& index,
                        int& left) {
  // The same walk as collectUnits.
  if (!drawsAnything(object)) return 0;
  const Matrix device = parent * object.localMatrix();
  const cairo_matrix_t m = toCairo(device);
  if (!withinReach(m)) return 0;
  const double alpha = std::min(1.0, object.alpha());
  if (!root && keepsPicture(object, alpha, m)) {
    CacheEntry* entry = pass.cache->entryFor(object);
    if (!entry || index++ < hidden || left == 0 ||
        !prepareKept(object, *entry, m, alpha, pass, shown))
      return 0;
    --left;
    return 1;
  }
  const PixelRect inside =
      openClip(object, m) ? shown.intersect(clipPixels(object, device)) : shown;
  int made = 0;
  for (const DisplayObject::Ptr& child : object.children())
    made += prepareIn(*child, device, false, pass, inside, hidden, index, left);
  return made;
}

bool Renderer::prepareKept(const DisplayObject& object, CacheEntry& entry,
                           const cairo_matrix_t& device, double alpha, const Pass& pass,
                           const PixelRect& shown) {
  // What drawKept would make at once, and art that changed since the last draw, which
  // the draw would draw afresh: made here, it is only copied there. Art the draw paints
  // straight first gets its picture on a still screen, once the draw has seen it.
  if (cheapToDraw(object, device, alpha) ||
      paintsStraightFirst(object, entry, device, alpha, *pass.cache, pass.surface))
    return false;
  const PixelRect limit = pictureLimit(object, device, pass.surface);
  const PictureReuse reuse = reuseOf(entry, object.version(), device, limit);
  // Small art turning on its way (an item spinning into the bag) costs the frame a turned,
  // filtered copy, the dearest there is; made where it is, the frame copies it straight.
  const bool turnedSmall = reuse.kind == PictureReuse::Kind::Resampled &&
                           !squareOnDevice(reuse.toDevice) &&
                           reuse.bounds.intersect(limit).area() * 4 <= pass.surface.area();
  if (reuse.kind != PictureReuse::Kind::None && !turnedSmall) {
    // It serves: held as the draw holds what it shows, so making room for others ahead
    // lets go of the same pictures the draw would.
    entry.usedInDraw = pass.cache->draw();
    return false;
  }
  if (!showsIn(object, device, shown)) return false;
  Picture unkept;
  if (worthKeeping(object, entry, device, alpha) && reuse.kind == PictureReuse::Kind::None) {
    if (keepFor(object, entry, device, pass, unkept) == Kept::None) return false;
  } else {
    // Changing art is made where it is: by its resting place it will have changed again
    // (and turning art made there would be copied turned on the way). It counts as
    // moving only when it is somewhere else too.
    entry.dropPicture();
    const bool moved = entry.seen && !entry.seenAt.samePixels(DevicePlacement::of(device));
    if (!keepPicture(object, entry, device, reachOf(object, moved, device, pass), moved, pass,
                     unkept))
      return false;
  }
  entry.usedInDraw = pass.cache->draw();
  return true;
}

bool Renderer::writePng(const DisplayObject& stage, const std::string& path, int scale,
                        std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": cannot write the PNG: " + why;
    return false;
  };
  if (scale < 1) return fail("the scale must be at least 1, not " + std::to_string(scale));
  cairo_surface_t* image =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(Stage::kWidth) * scale,
                                 static_cast<int>(Stage::kHeight) * scale);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return fail("no memory for the picture");
  }
  draw(stage, image);
  const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
  cairo_surface_destroy(image);
  if (status != CAIRO_STATUS_SUCCESS) return fail(cairo_status_to_string(status));
  return true;
}

void Renderer::drawObject(const DisplayObject& object, Pass& pass, bool root) {
  if (!drawsAnything(object)) return;
  cairo_save(pass.cr);
  const cairo_matrix_t local = toCairo(object.localMatrix());
  cairo_transform(pass.cr, &local);
  cairo_matrix_t device;
  cairo_get_matrix(pass.cr, &device);
  if (!withinReach(device)) {
    cairo_restore(pass.cr);
    return;
  }
  const double alpha = std::min(1.0, object.alpha());
  CacheEntry* entry = !root && pass.cache && keepsPicture(object, alpha, device)
                          ? pass.cache->entryFor(object)
                          : nullptr;
  if (entry && pass.units) {
    // A unit outside every rectangle drawn again keeps its pixels, and its picture.
    const size_t index = pass.nextUnit++;
    const std::vector<DrawnUnit>& units = *pass.units;
    if (index < pass.hiddenUnits && units[index].id == entry->serial) {
      cairo_restore(pass.cr);  // hidden: its picture goes at the end of the draw
      return;
    }
    if (index < units.size() && units[index].id == entry->serial &&
        !touchesAny(units[index].bounds, *pass.damage)) {
      entry->usedInDraw = pass.cache->draw();
      cairo_restore(pass.cr);
      return;
    }
  }
  if (entry)
    drawKept(object, *entry, device, alpha, pass);
  else
    drawAfresh(object, device, alpha, pass);
  cairo_restore(pass.cr);
}

void Renderer::drawKept(const DisplayObject& object, CacheEntry& entry,
                        const cairo_matrix_t& device, double alpha, Pass& pass) {
  const DevicePlacement at = DevicePlacement::of(device);
  const PixelRect limit = pictureLimit(object, device, pass.surface);
  const unsigned long version = object.version();
  const bool makes = pass.mayKeep && worthKeeping(object, entry, device, alpha);
  // A picture made of art beyond the output is empty anyway; inside a clipped group, or
  // drawn afresh, art out of sight is measured first.
  const bool cut = !pass.visible.covers(pass.surface);
  PictureReuse reuse = reuseOf(entry, version, device, limit);
  // A kept picture holds only exact pixels.
  if (reuse.approximate() && !pass.mayKeep) reuse.kind = PictureReuse::Kind::None;
  if (reuse.approximate()) {
    entry.see(version, at);
    // Moved out of sight (a slot scrolled beyond the column's clip): not copied, and its
    // picture goes.
    if (cut && !showsIn(object, device, pass.visible)) return;
    showNear(object, entry, reuse, alpha, pass);
    return;
  }
  if (reuse.kind == PictureReuse::Kind::Exact) {
    ++stats_.picturesReused;
  } else if ((cut || !makes) && !showsIn(object, device, pass.visible)) {
    // Out of sight (such as the slots of the inventory's column below the four in view):
    // nothing of it lands on pixels that show, drawn or kept.
    entry.see(version, at);
    return;
  } else if (makes && pass.output &&
             paintsStraightFirst(object, entry, device, alpha, *pass.cache, pass.surface)) {
    // Its picture is made once the screen is still (prepare), before anything moves over it.
    entry.see(version, at);
    paintArt(object, *soleArt(object), alpha, pass);
    return;
  } else if (makes) {
    Picture unkept;
    const Kept kept = keepFor(object, entry, device, pass, unkept);
    if (kept == Kept::AtRest) {
      ++stats_.picturesMade;
      reuse = reuseOf(entry, version, device, limit);  // before it is seen here
      entry.see(version, at);
      showNear(object, entry, reuse, alpha, pass);
      return;
    }
    if (kept == Kept::None) {
      entry.see(version, at);
      if (!unkept.surface()) {
        if (const Graphic* art = straightArt(object, alpha)) {
          // Over the budget, and needing no picture: drawn through the changed region.
          paintArt(object, *art, alpha, pass);
          return;
        }
        // Over the budget: shown this once, from pictures of the pixels drawn again.
        showOnce(object, device, alpha, PictureUse::OverBudget, pass);
        return;
      }
      stats_.onceBytes = std::max(stats_.onceBytes, unkept.bytes());
      clipTo(object, device, pass);
      unkept.composite(pass.cr, alpha);
      return;
    }
    ++stats_.picturesMade;
  } else {
    entry.see(version, at);
    drawAfresh(object, device, alpha, pass);
    return;
  }
  entry.see(version, at);
  entry.usedInDraw = pass.cache->draw();
  clipTo(object, device, pass);
  entry.picture.composite(pass.cr, alpha, at.ox - entry.pictureAt.ox, at.oy - entry.pictureAt.oy);
}

bool Renderer::worthKeeping(const DisplayObject& object, const CacheEntry& entry,
                            const cairo_matrix_t& device, double alpha) {
  // New, unchanged since the last draw (likely to stay as it is for a while), or moving
  // with its art unchanged (its picture is copied while it moves). Art that changed is
  // drawn afresh until it holds still.
  const unsigned long version = object.version();
  return (!entry.seen || entry.steady(version, DevicePlacement::of(device)) ||
          entry.seenVersion == version) &&
         !cheapToDraw(object, device, alpha);
}

bool Renderer::paintsStraightFirst(const DisplayObject& object, const CacheEntry& entry,
                                   const cairo_matrix_t& device, double alpha,
                                   const PictureCache& cache, const PixelRect& surface) {
  if (!straightFirst_ || entry.seen || !(alpha >= 1) || !soleArt(object)) return false;
  // A spare made ahead serves better, and art on its way somewhere keeps the picture its
  // way is copied from.
  if (const Graphic* art = spareableArt(object);
      art && cache.spares.has(&art->shapes(), DevicePlacement::of(device)))
    return false;
  if (restingDevice(object, fromCairo(device), root_)) return false;
  return pictureBytes(object, device, surface) >= kStraightFirstBytes;
}

Renderer::Kept Renderer::keepFor(const DisplayObject& object, CacheEntry& entry,
                                 const cairo_matrix_t& device, const Pass& pass, Picture& unkept) {
  entry.dropPicture();
  if (takeSpare(object, entry, device, pass)) return Kept::Here;
  if (const std::optional<Matrix> rest =
          restingPlacement(object, entry, fromCairo(device), pass.surface);
      rest && keepAtRest(object, entry, device, *rest, pass))
    return Kept::AtRest;
  const bool moving = entry.moving(object.version(), DevicePlacement::of(device));
  return keepPicture(object, entry, device, reachOf(object, moving, device, pass), moving, pass,
                     unkept)
             ? Kept::Here
             : Kept::None;
}

std::optional<Matrix> Renderer::restingPlacement(const DisplayObject& object,
                                                 const CacheEntry& entry, const Matrix& device,
                                                 const PixelRect& surface) {
  const std::optional<Matrix> rest = restingDevice(object, device, root_);
  if (!rest) return std::nullopt;
  const cairo_matrix_t r = toCairo(*rest), now = toCairo(device);
  const DevicePlacement at = DevicePlacement::of(now);
  // Held still (its tween stopped short), or there already: made where it is.
  if (entry.steady(object.version(), at) || DevicePlacement::of(r).samePixels(at))
    return std::nullopt;
  if (!withinReach(r) || !resamplesWell(*rest, device, softArt(object))) return std::nullopt;
  const std::optional<Rect> painted = subtreeBounds(object, *rest, painter_, /*ownClip=*/false);
  if (!painted ||
      !pictureLimit(object, r, surface).covers(PixelRect::around(*painted, kEdgeMargin)))
    return std::nullopt;
  return rest;
}

bool Renderer::keepAtRest(const DisplayObject& object, CacheEntry& entry,
                          const cairo_matrix_t& device, const Matrix& rest, const Pass& pass) {
  const cairo_matrix_t r = toCairo(rest);
  Picture unkept;
  if (!keepPicture(object, entry, r, pictureLimit(object, r, pass.surface), false, pass, unkept))
    return false;
  if (!reuseOf(entry, object.version(), device, pictureLimit(object, device, pass.surface))
           .approximate()) {
    entry.dropPicture();
    return false;
  }
  return true;
}

PixelRect Renderer::reachOf(const DisplayObject& object, bool moving, const cairo_matrix_t& device,
                            const Pass& pass) const {
  // Art in motion is kept a little beyond the output's edge too, so that the picture
  // still serves as the art grows, turns or moves in from there.
  const PixelRect limit = pictureLimit(object, device, pass.surface);
  if (!moving) return limit;
  return limit.grown(std::max(pass.surface.width, pass.surface.height) / 8);
}

bool Renderer::keepPicture(const DisplayObject& object, CacheEntry& entry,
                           const cairo_matrix_t& device, const PixelRect& reach, bool moving,
                           const Pass& pass, Picture& unkept) {
  // Room is made first, so that the pictures let go are freed before the new one is
  // taken: the kept pictures and the new one never pass the budget together.
  const size_t budget = budgetFor(pass.surface);
  if (!pass.cache->makeRoom(pictureBytes(object, device, reach), budget)) return false;
  PixelRect bounds;
  const Graphic* later = later_ ? spareableArt(object) : nullptr;
  Picture picture = later ? reservedPicture(object, device, reach, &bounds)
                          : makePicture(object, device, reach, pass, PictureUse::Kept, &bounds);
  if (!pass.cache->makeRoom(picture.bytes(), budget)) {
    if (!later) unkept = std::move(picture);
    return false;
  }
  if (!later) picture.noteOpacity();
  picture.setSoft(softArt(object));
  entry.keep(std::move(picture), bounds, object.version(), DevicePlacement::of(device), moving);
  if (const Graphic* art = spareableArt(object)) entry.art = &art->shapes();
  if (later) {
    ++stats_.drawnAfresh;
    later_->push_back(LaterPicture{&entry.picture, later, device});
  }
  return true;
}

bool Renderer::takeSpare(const DisplayObject& object, CacheEntry& entry,
                         const cairo_matrix_t& device, const Pass& pass) {
  const Graphic* art = spareableArt(object);
  const DevicePlacement at = DevicePlacement::of(device);
  if (!art || entry.moving(object.version(), at) || pass.cache->spares.size() == 0) return false;
  std::optional<SparePictures::Taken> spare = pass.cache->spares.take(&art->shapes(), at);
  if (!spare) return false;
  entry.keep(std::move(spare->picture), spare->bounds, object.version(), at, false);
  entry.art = &art->shapes();
  ++stats_.picturesReady;
  return true;
}

void Renderer::planAhead(std::vector<ArtAhead> art, int width, int height) {
  if (!caching_ || width <= 0 || height <= 0) return;
  cacheFor(width, height)->spares.plan(std::move(art));
  aheadNext_ = 0;
}

size_t Renderer::spareCount(int width, int height) const {
  for (const auto& [size, cache] : caches_)
    if (size == std::make_pair(width, height)) return cache.spares.size();
  return 0;
}

bool Renderer::prepareAhead(int width, int height) {
  if (!caching_ || width <= 0 || height <= 0) return false;
  PictureCache* cache = cacheFor(width, height);
  const std::vector<ArtAhead>& plan = cache->spares.planned();
  if (aheadNext_ >= plan.size()) return false;
  const int rank = static_cast<int>(aheadNext_++);
  const ArtAhead& art = plan[rank];
  const DevicePlacement at = DevicePlacement::of(art.device);
  if (cache->spares.has(art.shapes.get(), at) || cache->holds(art.shapes.get(), at)) return true;
  const PixelRect surface{0, 0, width, height};
  const auto leaf = std::make_shared<Graphic>(art.shapes);
  if (cheapToDraw(*leaf, art.device, 1) || !showsIn(*leaf, art.device, surface)) return true;
  if (!cache->makeRoomAhead(pictureBytes(*leaf, art.device, surface), budgetFor(surface), rank))
    return true;
  PixelRect bounds;
  const Pass pass{nullptr, surface, surface, cache, true};
  Picture picture = makePicture(*leaf, art.device, surface, pass, PictureUse::Kept, &bounds);
  painter_.trim();
  bandShapes_.trim();
  if (!picture.surface()) return true;
  picture.noteOpacity();
  picture.setSoft(softArt(*leaf));
  cache->spares.put(rank, std::move(picture), bounds);
  return true;
}

void Renderer::showNear(const DisplayObject& object, CacheEntry& entry, const PictureReuse& reuse,
                        double alpha, Pass& pass) {
  ++stats_.picturesMoved;
  entry.usedInDraw = pass.cache->draw();
  const cairo_matrix_t shown = toCairo(reuse.device);
  clipTo(object, shown, pass);
  if (reuse.kind == PictureReuse::Kind::Shifted)
    entry.picture.composite(pass.cr, alpha, reuse.dx, reuse.dy);
  else
    entry.picture.compositeTransformed(pass.cr, alpha, reuse.toDevice);
}

bool Renderer::showsIn(const DisplayObject& object, const cairo_matrix_t& device,
                       const PixelRect& visible) {
  const std::optional<Rect> painted = subtreeBounds(object, fromCairo(device), painter_);
  return painted && !PixelRect::around(*painted, kEdgeMargin).intersect(visible).empty();
}

void Renderer::drawAfresh(const DisplayObject& object, const cairo_matrix_t& device, double alpha,
                          Pass& pass) {
  if (const Graphic* art = alpha < 1 ? fadeArt(object, device) : nullptr) {
    paintArt(object, *art, alpha, pass);
    return;
  }
  if (alpha >= 1 && openClip(object, device)) {
    // Each part is cut as its picture is copied out; parts beyond the cut are not drawn.
    const PixelRect visible = pass.visible;
    pass.visible = visible.intersect(clipPixels(object, fromCairo(device)));
    cairo_save(pass.cr);
    clipTo(object, device, pass);
    drawContent(object, pass);
    cairo_restore(pass.cr);
    pass.visible = visible;
    return;
  }
  const bool leaf = dynamic_cast<const Graphic*>(&object) != nullptr;
  const bool crossesCut =
      leaf && !pass.visible.covers(pass.surface) &&
      !pass.visible.covers(PixelRect::around(
          subtreeBounds(object, fromCairo(device), painter_).value_or(Rect{}), kEdgeMargin));
  if (alpha < 1 || object.filter() || object.clipRect() || crossesCut || movesAsOne(object)) {
    // A group: overlapping children must not show through each other, a glow needs the
    // whole picture, a clip askew cuts the whole picture once, a group moving as one is
    // one unit of the frame. Art crossing the cut of a clip is drawn whole and copied
    // through the cut, as its kept picture would be.
    showOnce(object, device, alpha, PictureUse::Group, pass);
    return;
  }
  drawContent(object, pass);
}

void Renderer::showOnce(const DisplayObject& object, const cairo_matrix_t& device, double alpha,
                        PictureUse use, Pass& pass) {
  const PixelRect limit = onceLimit(object, device, pass);
  clipTo(object, device, pass);
  // A glow needs the whole picture; anything else is made a strip of rows at a time, so
  // that a group over the whole output (a scene fading in) never holds a screen's worth.
  const int rows = object.filter()
                       ? limit.height
                       : std::max<int>(1, kOnceStripBytes / (4 * std::max(1, limit.width)));
  for (int top = limit.y; top < limit.bottom(); top += rows) {
    const PixelRect strip{limit.x, top, limit.width, std::min(rows, limit.bottom() - top)};
    Picture part = makePicture(object, device, strip, pass, use, nullptr);
    stats_.onceBytes = std::max(stats_.onceBytes, part.bytes());
    part.composite(pass.cr, alpha);
  }
}

PixelRect Renderer::onceLimit(const DisplayObject& object, const cairo_matrix_t& device,
                              const Pass& pass) const {
  return pictureLimit(object, device, pass.surface)
      .intersect(pictureLimit(object, device, drawnNow(pass.surface, pass.damage)));
}

void Renderer::paintArt(const DisplayObject& object, const Graphic& art, double alpha, Pass& pass) {
  ++stats_.drawnAfresh;
  cairo_save(pass.cr);
  if (&art != &object) {
    const cairo_matrix_t local = toCairo(art.localMatrix());
    cairo_transform(pass.cr, &local);
  }
  // A rectangle in one colour over much of the output is filled in bands at once.
  auto paint = [&](const Shape& s) {
    if (!plainRect(s) || s.fill->kind != Paint::Kind::Solid ||
        !fillInBands(pass.cr, s.box, s.fill->color))
      painter_.paint(pass.cr, s);
  };
  if (alpha >= 1) {
    if (!bandShapes_.paint(pass.cr, art.shapes()))
      for (const Shape& s : art.shapes()) paint(s);
  } else {
    // One filled shape: its opacity goes into its colours.
    paint(faded(art.shapes().front(), alpha));
  }
  cairo_restore(pass.cr);
}

void Renderer::clipTo(const DisplayObject& object, const cairo_matrix_t& device, Pass& pass) {
  // The clip cuts the object's picture as it is copied out, never the shapes as they are
  // drawn: Cairo rasterises a shape that crosses a clip or a surface's edge a little
  // differently, and pictures of the parts are made whole. Square on the device, the cut
  // is snapped to whole pixels.
  const auto& clip = object.clipRect();
  if (!clip) return;
  cairo_t* cr = pass.cr;
  cairo_new_path(cr);
  if (squareOnDevice(device)) {
    const PixelRect r = clipPixels(object, fromCairo(device));
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_matrix(cr, &device);
  } else {
    cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
  }
  cairo_clip(cr);
}

void Renderer::drawContent(const DisplayObject& object, Pass& pass) {
  if (const auto* graphic = dynamic_cast<const Graphic*>(&object)) {
    ++stats_.drawnAfresh;
    if (!bandShapes_.paint(pass.cr, graphic->shapes()))
      for (const Shape& s : graphic->shapes()) painter_.paint(pass.cr, s);
  }
  for (const DisplayObject::Ptr& child : object.children()) drawObject(*child, pass, false);
}

size_t Renderer::pictureBytes(const DisplayObject& object, const cairo_matrix_t& device,
                              const PixelRect& limit) {
  const std::optional<Rect> painted =
      subtreeBounds(object, fromCairo(device), painter_, /*ownClip=*/false);
  if (!painted) return 0;
  const PixelRect r = PixelRect::around(*painted, kEdgeMargin).intersect(limit);
  return r.empty() ? 0 : static_cast<size_t>(r.width) * static_cast<size_t>(r.height) * 4;
}

Picture Renderer::blankPicture(const DisplayObject& object, const cairo_matrix_t& device,
                               const PixelRect& limit, PictureUse use, PixelRect* boundsOut) {
  // Whole: the object's own clip is left to whoever copies the picture out.
  const std::optional<Rect> painted =
      subtreeBounds(object, fromCairo(device), painter_, /*ownClip=*/false);
  const PixelRect bounds = painted ? PixelRect::around(*painted, kEdgeMargin) : PixelRect{};
  if (boundsOut) *boundsOut = bounds;
  return Picture(bounds.intersect(limit),
                 use == PictureUse::Kept ? Picture::Memory::OwnPages : Picture::Memory::Heap);
}

Picture Renderer::reservedPicture(const DisplayObject& object, const cairo_matrix_t& device,
                                  const PixelRect& limit, PixelRect* bounds) {
  const std::optional<Rect> painted =
      subtreeBounds(object, fromCairo(device), painter_, /*ownClip=*/false);
  *bounds = painted ? PixelRect::around(*painted, kEdgeMargin) : PixelRect{};
  return Picture::reserved(bounds->intersect(limit));
}

void Renderer::paintLater(std::vector<LaterPicture>& later) {
  // A picture's shapes from `from` on, up to its first text (or all of them).
  using Shapes = std::vector<Shape>::const_iterator;
  auto paint = [](const LaterPicture& p, Shapes from, Shapes to, ShapePainter& painter) {
    cairo_t* cr = cairo_create(p.picture->surface());
    cairo_matrix_t shifted = p.device;
    shifted.x0 -= p.picture->rect().x;
    shifted.y0 -= p.picture->rect().y;
    cairo_set_matrix(cr, &shifted);
    for (Shapes s = from; s != to; ++s) painter.paint(cr, *s);
    cairo_destroy(cr);
  };
  auto firstGlyph = [](const LaterPicture& p) {
    const std::vector<Shape>& shapes = p.art->shapes();
    return std::find_if(shapes.begin(), shapes.end(), [](const Shape& s) { return s.isGlyph(); });
  };
  // Big pictures first, each split into bands of rows (their text after the bands).
  std::vector<const LaterPicture*> small;
  for (const LaterPicture& p : later) {
    if (p.picture->bytes() < kStraightFirstBytes) {
      small.push_back(&p);
      continue;
    }
    if (!p.picture->take()) continue;  // no memory: an empty picture, drawn as nothing
    cairo_t* cr = cairo_create(p.picture->surface());
    cairo_matrix_t shifted = p.device;
    shifted.x0 -= p.picture->rect().x;
    shifted.y0 -= p.picture->rect().y;
    cairo_set_matrix(cr, &shifted);
    const bool banded = bandShapes_.paint(cr, p.art->shapes());
    cairo_destroy(cr);
    if (!banded) paint(p, p.art->shapes().begin(), p.art->shapes().end(), painter_);
    p.picture->noteOpacity();
  }
  // Then the rest side by side, a picture at a time, each helper with its band's painter
  // (each picture is a surface of its own), up to their text; their text here, after,
  // by this thread's painter, whose glyphs are its own.
  bandShapes_.makePainters();
  std::atomic<size_t> next{0};
  auto upToText = [&](int band) {
    ShapePainter& painter = bandShapes_.painterOf(band);
    for (size_t i = next++; i < small.size(); i = next++) {
      const LaterPicture& p = *small[i];
      if (!p.picture->take()) continue;
      const Shapes glyph = firstGlyph(p);
      paint(p, p.art->shapes().begin(), glyph, painter);
      if (glyph == p.art->shapes().end()) p.picture->noteOpacity();
    }
  };
  if (small.size() > 1)
    Bands::shared().run(upToText);
  else
    upToText(0);
  for (const LaterPicture* p : small) {
    const Shapes glyph = firstGlyph(*p);
    if (!p->picture->surface() || glyph == p->art->shapes().end()) continue;
    paint(*p, glyph, p->art->shapes().end(), painter_);
    p->picture->noteOpacity();
  }
}

Picture Renderer::makePicture(const DisplayObject& object, const cairo_matrix_t& device,
                              const PixelRect& limit, const Pass& outer, PictureUse use,
                              PixelRect* boundsOut) {
  Picture picture = blankPicture(object, device, limit, use, boundsOut);
  if (!picture.surface()) return picture;

  cairo_t* cr = cairo_create(picture.surface());
  cairo_matrix_t shifted = device;
  shifted.x0 -= picture.rect().x;
  shifted.y0 -= picture.rect().y;
  cairo_set_matrix(cr, &shifted);
  // Pictures kept inside this one may be copied in; new ones are only made outside a kept
  // picture, which would otherwise hold a second copy of them.
  const PixelRect own{0, 0, picture.rect().width, picture.rect().height};
  Pass inner{cr, own, own, outer.cache, outer.mayKeep && use == PictureUse::Group};
  if (const auto& clip = object.clipRect()) {
    // Only the pixels the clip touches show; a glow reaches in from a little beyond it.
    int reach = 0;
    if (const auto& glow = object.filter()) {
      const GlowRadius r = glowRadius(*glow, device);
      reach = std::max(r.x, r.y) + 1;
    }
    inner.visible = own.intersect(PixelRect::around(fromCairo(shifted).applyToRect(*clip), reach));
  }
  drawContent(object, inner);
  cairo_destroy(cr);

  if (const auto& glow = object.filter()) {
    const GlowRadius r = glowRadius(*glow, device);
    applyInnerGlow(picture.surface(), *glow, r.x, r.y);
  }
  return picture;
}

}  // namespace pv
