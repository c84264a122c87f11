// Our device-space gradients against Cairo's own, under every kind of transform.

#include "platform/render/gradient_source.h"

#include <gtest/gtest.h>

#include <string>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// Fills in both the linear end points and the radial centre and radius, so one helper serves
// either kind.
Paint gradient(Paint::Kind kind, std::vector<GradientStop> stops) {
  Paint p;
  p.kind = kind;
  p.x0 = -60, p.y0 = -20, p.x1 = 70, p.y1 = 30;
  p.cx = 10, p.cy = -5, p.radius = 70;
  p.stops = std::move(stops);
  return p;
}

const std::vector<GradientStop> kTwo = {{0, {1, 0, 0, 1}}, {1, {0, 0, 1, 1}}};
const std::vector<GradientStop> kThreeUnsorted = {
    {1, {0, 0, 0, 1}}, {0, {1, 1, 0, 1}}, {0.4, {0, 0.8, 0.4, 1}}};
const std::vector<GradientStop> kTranslucent = {{0, {1, 0, 0, 0.2}}, {1, {0, 0, 1, 0.9}}};
// Two stops share offset 0.5 and the colour is constant on both sides, so any sample off the edge
// is pure red or pure blue.
const std::vector<GradientStop> kHardEdge = {
    {0, {1, 0, 0, 1}}, {0.5, {1, 0, 0, 1}}, {0.5, {0, 0, 1, 1}}, {1, {0, 0, 1, 1}}};

struct Placing {
  const char* name;
  cairo_matrix_t matrix;
};

// Matrices are in Cairo's order: xx, yx, xy, yy, x0, y0. Rotations are by 30 degrees (cosine
// 0.866, sine 0.5); rotatedScaled also doubles the x axis, as 1.732 and 1 are twice those, which
// pushes the ellipse past the image's edges.
const Placing kPlacings[] = {
    {"plain", {1, 0, 0, 1, 100, 100}},
    {"fractionalOffset", {1, 0, 0, 1, 100.37, 99.81}},
    {"rotated", {0.866, 0.5, -0.5, 0.866, 100, 100}},
    {"rotatedScaled", {1.732, 1, -0.5, 0.866, 100.5, 100.25}},
    {"mirrored", {-1, 0, 0, 1, 100, 100}},
    {"sheared", {1, 0.3, 0.6, 1, 100, 100}},
};

// Draws an ellipse filled with the paint, through `ours` (made in bands of at most
// `bandPixels`) or through Cairo's gradient, then outlines the same path in black.
std::unique_ptr<Image> fill(const Paint& paint, const cairo_matrix_t& m, bool ours,
                            size_t bandPixels = GradientSource::kBandPixels) {
  auto image = std::make_unique<Image>(200, 200);
  cairo_t* cr = cairo_create(image->surface());
  cairo_set_matrix(cr, &m);
  // The scale applies to the arc alone. Cairo keeps the path already transformed, so after the
  // restore the gradient's coordinates and the outline's width are in the placing's units. 6.3 is
  // just over a full turn.
  cairo_save(cr);
  cairo_scale(cr, 80, 50);
  cairo_arc(cr, 0, 0, 1, 0, 6.3);
  cairo_restore(cr);
  GradientSource source(bandPixels);
  // Both branches must leave the path in place, as the stroke below outlines it; a lost path would
  // show as a missing outline.
  if (ours) {
    source.paintPath(cr, paint, Rect{-80, -50, 160, 100}, cairo_fill_preserve);
  } else {
    setCairoGradient(cr, paint);
    cairo_fill_preserve(cr);
  }
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return image;
}

TEST(GradientSource, MatchesCairoUnderEveryPlacing) {
  for (Paint::Kind kind : {Paint::Kind::Linear, Paint::Kind::Radial}) {
    for (const auto* stops : {&kTwo, &kThreeUnsorted, &kTranslucent}) {
      for (const Placing& placing : kPlacings) {
        const Paint paint = gradient(kind, *stops);
        auto ours = fill(paint, placing.matrix, true);
        auto cairos = fill(paint, placing.matrix, false);
        EXPECT_LE(ours->maxDiff(*cairos), 3)
            << (kind == Paint::Kind::Linear ? "linear " : "radial ") << placing.name;
      }
    }
  }
}

TEST(GradientSource, StopsAtOneOffsetMakeAHardEdge) {
  const Paint paint = gradient(Paint::Kind::Linear, kHardEdge);
  for (const Placing& placing : kPlacings) {
    auto image = fill(paint, placing.matrix, true);
    // The nearest samples to the edge, 0.45 and 0.55, lie about 7 units from it along the 130 by
    // 50 gradient line, so cutting the coordinates to whole pixels can't cross it.
    for (double t : {0.3, 0.45, 0.55, 0.7}) {
      double x = paint.x0 + t * (paint.x1 - paint.x0), y = paint.y0 + t * (paint.y1 - paint.y0);
      cairo_matrix_transform_point(&placing.matrix, &x, &y);
      const Rgba want = t < 0.5 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
      EXPECT_TRUE(near(image->at(static_cast<int>(x), static_cast<int>(y)), want))
          << placing.name << " at " << t;
    }
  }
}

TEST(GradientSource, BigAreasInBandsPaintTheSamePixelsAndKeepThePath) {
  // Bands of 300 pixels: a row of the ellipse's area or less, so each band is a row.
  for (Paint::Kind kind : {Paint::Kind::Linear, Paint::Kind::Radial}) {
    for (const Placing& placing : kPlacings) {
      // Translucent stops make overlapping bands visible: a pixel painted twice would come out
      // more opaque.
      const Paint paint = gradient(kind, kTranslucent);
      auto whole = fill(paint, placing.matrix, true);
      auto banded = fill(paint, placing.matrix, true, 300);
      EXPECT_EQ(banded->maxDiff(*whole), 0)
          << (kind == Paint::Kind::Linear ? "linear " : "radial ") << placing.name;
    }
  }
}

// The callback receives only the context, so its count lives out here and is reset before use.
int drawsCalled = 0;
void countDraw(cairo_t*) {
  ++drawsCalled;
}

TEST(GradientSource, NothingToDrawOutsideTheClip) {
  Image image(100, 100);
  cairo_t* cr = cairo_create(image.surface());
  // Clipped before the rotation, so the clip stays an upright 10 by 10 square. Turned by 0.3
  // radians, the area at 200, 200 starts beyond x = 117 and y = 250, well clear of it.
  cairo_rectangle(cr, 0, 0, 10, 10);
  cairo_clip(cr);
  cairo_rotate(cr, 0.3);
  GradientSource source;
  drawsCalled = 0;
  source.paintPath(cr, gradient(Paint::Kind::Radial, kTwo), Rect{200, 200, 50, 50}, countDraw);
  EXPECT_EQ(drawsCalled, 0);
  cairo_destroy(cr);
}

}  // namespace
}  // namespace pv::testing
