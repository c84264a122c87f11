// A big leaf of art painted in bands of rows at once, each band with its own painter: every
// pixel must come out as one painter paints it, through the same clip and placement.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/shape_reader.h"
#include "platform/render/band_shapes.h"
#include "platform/render/bands.h"
#include "render_fixture.h"

namespace pv::testing {
namespace {

// The 800 by 480 stage fills this output at 2.4 across and 2.25 down, the scales the placements
// below use.
constexpr int kWidth = 1920, kHeight = 1080;

std::vector<Shape> shapesOf(const std::string& json) {
  std::vector<Shape> shapes;
  for (const nlohmann::json& s : nlohmann::json::parse(json))
    shapes.push_back(parseShape(s, "test"));
  return shapes;
}

// A window's pixels before the draw: not one colour, so a pixel painted wrongly shows.
std::unique_ptr<Image> ground() {
  auto image = std::make_unique<Image>(kWidth, kHeight);
  cairo_t* cr = cairo_create(image->surface());
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.3);
  cairo_paint(cr);
  cairo_destroy(cr);
  return image;
}

struct Placement {
  const char* what;
  cairo_matrix_t matrix;
  std::vector<PixelRect> clip;  // none: the whole output
  bool exact = false;           // pixel for pixel the same
};

// Paints the shapes on a fresh ground, in bands or with one painter.
std::unique_ptr<Image> paint(const std::vector<Shape>& shapes, const Placement& at, bool inBands) {
  auto image = ground();
  cairo_t* cr = cairo_create(image->surface());
  // The clip is set while the matrix is still the identity, so its rectangles are in output
  // pixels; after cairo_set_matrix an x of 100 would land at 240. With no rectangles the clip is
  // left alone, because clipping to an empty path would shut out every pixel.
  for (const PixelRect& r : at.clip) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  if (!at.clip.empty()) cairo_clip(cr);
  cairo_set_matrix(cr, &at.matrix);
  ShapePainter painter;
  BandShapes bands(painter);
  if (inBands) {
    // A refusal leaves the ground as it was, so it is reported here and not just as a difference
    // between the pictures.
    EXPECT_TRUE(bands.paint(cr, shapes));
  } else {
    for (const Shape& s : shapes) painter.paint(cr, s);
  }
  cairo_destroy(cr);
  // Tells Cairo that the pixels may have been changed without going through it, before they are
  // compared.
  cairo_surface_mark_dirty(image->surface());
  return image;
}

cairo_matrix_t scaled(double sx, double sy, double tx = 0, double ty = 0) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, sx, 0, 0, sy, tx, ty);
  return m;
}

cairo_matrix_t turned(double radians) {
  cairo_matrix_t m = scaled(2.4, 2.25, 900, -200);
  // cairo_matrix_rotate makes the turn happen first, then the scale and the move. With 0.3 radians
  // the stage's corner (0, 0) lands at (900, -200), above the output, and (800, 0) at about (2734,
  // 332), past its right edge, so bands meet art that is cut off on two sides.
  cairo_matrix_rotate(&m, radians);
  return m;
}

TEST(BandShapes, PaintsEveryPixelAsOnePainterDoes) {
  if (Bands::shared().count() == 1) GTEST_SKIP() << "one core: nothing is split";
  struct ArtCase {
    const char* what;
    const char* shapes;
  };
  const std::vector<ArtCase> art{
      {"a wall: a gradient down, translucent stripes, a rail with outlines",
       R"([{"rect": [0, 0, 800, 344], "fill": {"linear": [0, 0, 0, 344],
            "stops": [[0.0, "#efd0dc"], [1.0, "#d3a2b8"]]}},
           {"rect": [24, 0, 24, 344], "fill": "#c4889c38"},
           {"rect": [96, 0, 24, 344], "fill": "#c4889c38"},
           {"rect": [0, 64, 800, 10], "fill": {"linear": [0, 64, 0, 74],
            "stops": [[0.0, "#c98a52"], [1.0, "#8a5530"]]}},
           {"line": [0, 64, 800, 64], "stroke": "#4a2a14", "width": 2, "join": "round"}])"},
      {"a floor: a gradient across and askew, an outlined rug",
       R"([{"rect": [0, 300, 800, 180], "fill": {"linear": [0, 300, 800, 480],
            "stops": [[0.0, "#8a6a4a"], [1.0, "#5a3a2a"]]}},
           {"ellipse": [200, 360, 400, 100], "fill": "#a04040", "stroke": "#402020",
            "width": 4}])"},
      {"a glow: a radial gradient fading out",
       R"([{"ellipse": [100, 40, 600, 400], "fill": {"radial": [400, 240, 200],
            "stops": [[0.0, "#ffffa0ff"], [1.0, "#ffffa000"]]}}])"},
      {"a card: a dim over the room, a panel, then its title and a glyph over them",
       R"([{"rect": [4, 2, 678, 476], "fill": "#1a0a1870"},
           {"rrect": [190, 80, 420, 320, 24], "fill": {"linear": [0, 80, 0, 400],
            "stops": [[0.0, "#c48650"], [1.0, "#8a5530"]]}, "stroke": "#4a2a14", "width": 3},
           {"text": "Look closer", "box": [250, 84, 300, 36], "size": 20, "color": "#fff4dc"},
           {"rect": [200, 130, 40, 40], "fill": "#ff000080"}])"},
      {"a path with curves, filled and outlined",
       R"([{"path": "M 40 40 C 300 -20 500 500 760 440 L 700 100 Z", "fill": "#3050a0c0",
            "stroke": "#101030", "width": 3}])"},
  };
  const std::vector<Placement> placements{
      {"full screen", scaled(kWidth / 800.0, kHeight / 480.0), {}, true},
      {"through the damage of a drag",
       scaled(kWidth / 800.0, kHeight / 480.0),
       {{100, 120, 700, 400}, {1200, 500, 600, 500}}},
      {"turned and moved off the edge", turned(0.3), {}},
  };
  for (const ArtCase& a : art) {
    const std::vector<Shape> shapes = shapesOf(a.shapes);
    for (const Placement& at : placements) {
      SCOPED_TRACE(std::string(a.what) + ", " + at.what);
      const auto banded = paint(shapes, at, true);
      const auto one = paint(shapes, at, false);
      if (at.exact) {
        EXPECT_EQ(banded->maxDiff(*one), 0);
      } else {
        // Cairo takes another path for a clip of one rectangle than for several, and for
        // a turned gradient's rows: a level or two on an edge pixel here and there.
        EXPECT_LE(banded->maxDiff(*one), 8);
        // The limit above catches one badly wrong pixel, this one many slightly wrong ones: 1e-4
        // of 1920 x 1080 is about 207 pixels.
        EXPECT_LE(banded->shareDiffering(*one, 1), 1e-4);
      }
      // Two pictures left blank would match as well, so at least 2% of the pixels, about 41,500,
      // must have moved away from the ground.
      EXPECT_GT(banded->shareDiffering(*ground(), 8), 0.02);  // it painted
    }
  }
}

TEST(BandShapes, LeavesToOnePainterWhatItCannotSplit) {
  const Placement full{"full screen", scaled(kWidth / 800.0, kHeight / 480.0), {}};
  struct Refusal {
    const char* what;
    const char* shapes;
    std::vector<PixelRect> clip;
  };
  // Text does not rule out bands by its mere presence: the card above has its title after a dim
  // and a panel, and must be accepted. The small square covers 96 x 90 output pixels, 8640 in all.
  const std::vector<Refusal> refusals{
      {"text first: its glyphs are one painter's",
       R"([{"text": "Plumvale", "box": [100, 100, 600, 200], "size": 80, "fill": "#000000"},
           {"rect": [0, 0, 800, 480], "fill": "#ffffff80"}])",
       {}},
      {"too few pixels to be worth the helpers",
       R"([{"rect": [10, 10, 40, 40], "fill": "#ff0000"}])",
       {}},
      {"a clip with edges inside pixels",
       R"([{"rect": [0, 0, 800, 480], "fill": "#ff0000"}])",
       {{0, 0, 1000, 700}}},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    auto image = ground();
    cairo_t* cr = cairo_create(image->surface());
    // Here r.clip only says whether to clip; the rectangle used is the one below. The matrix is
    // not set yet, so 10.5 is in output pixels and the left edge really cuts a pixel in half.
    if (!r.clip.empty()) {
      cairo_rectangle(cr, 10.5, 0, 1000, 700);  // half a pixel in
      cairo_clip(cr);
    }
    cairo_set_matrix(cr, &full.matrix);
    ShapePainter painter;
    BandShapes bands(painter);
    // False must mean that no pixel was touched, so that a caller can then paint the whole list
    // with one painter. Anything already drawn would be blended twice where a colour is
    // translucent.
    EXPECT_FALSE(bands.paint(cr, shapesOf(r.shapes)));
    cairo_destroy(cr);
    EXPECT_EQ(image->maxDiff(*ground()), 0);  // nothing painted
  }
}

}  // namespace
}  // namespace pv::testing
