// Big copies drawn in bands of rows at once, straight with pixman: every pixel must come out
// as Cairo draws it on one thread, through the same clip.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/bands.h"
#include "platform/render/image_composite.h"
#include "render_fixture.h"

namespace pv::testing {
namespace {

constexpr int kWidth = 900, kHeight = 600;

// A picture with something in every pixel: bands of colour, translucent on the right.
std::unique_ptr<Image> picture(int w, int h, bool opaque) {
  auto image = std::make_unique<Image>(w, h);
  cairo_t* cr = cairo_create(image->surface());
  for (int band = 0; band < 12; ++band) {
    cairo_set_source_rgba(cr, band % 3 / 2.0, band % 4 / 3.0, 1 - band / 12.0,
                          opaque ? 1 : 0.35 + band / 20.0);
    cairo_rectangle(cr, 0, band * h / 12.0, w, h / 12.0 + 1);
    cairo_fill(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, h);
  cairo_stroke(cr);
  cairo_destroy(cr);
  return image;
}

// A window's pixels before the draw: not all one colour, so a pixel left alone shows.
std::unique_ptr<Image> ground() {
  auto image = std::make_unique<Image>(kWidth, kHeight);
  cairo_t* cr = cairo_create(image->surface());
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kWidth, kHeight);
  cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.5, 0.2);
  cairo_pattern_add_color_stop_rgb(p, 1, 0.6, 0.1, 0.4);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_destroy(cr);
  return image;
}

void clipTo(cairo_t* cr, const std::vector<PixelRect>& clip) {
  for (const PixelRect& r : clip) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);
}

// What Cairo draws for the same composite on its own.
void cairoComposite(cairo_t* cr, const ImageComposite& c) {
  cairo_save(cr);
  cairo_set_matrix(cr, &c.toTarget);
  cairo_set_source_surface(cr, c.source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           c.filtered ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  if (c.copy && c.alpha >= 1) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, c.area.x, c.area.y, c.area.width, c.area.height);
  cairo_clip(cr);
  cairo_set_matrix(cr, &c.toTarget);
  if (c.alpha >= 1)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, c.alpha);
  cairo_restore(cr);
}

struct CompositeCase {
  std::string what;
  bool opaque;
  cairo_matrix_t toTarget;
  bool filtered;
  double alpha;
  std::vector<PixelRect> clip;
};

cairo_matrix_t matrix(double xx, double yx, double xy, double yy, double x0, double y0) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, xx, yx, xy, yy, x0, y0);
  return m;
}

const std::vector<PixelRect> kWhole{{0, 0, kWidth, kHeight}};
// The rectangles of a frame's damage, apart and overlapping the picture's edges.
const std::vector<PixelRect> kDamage{{-20, 30, 500, 260}, {560, 0, 340, 600}, {40, 400, 420, 150}};

TEST(ImageComposite, DrawsWhatCairoDrawsThroughTheSameClip) {
  const double turn = 0.2;
  const std::vector<CompositeCase> cases{
      {"an opaque picture copied in place", true, matrix(1, 0, 0, 1, 30, 20), true, 1, kWhole},
      {"an opaque picture copied through the damage", true, matrix(1, 0, 0, 1, -7, 11), true, 1,
       kDamage},
      {"a translucent picture laid over", false, matrix(1, 0, 0, 1, 12, 5), true, 1, kDamage},
      {"a picture laid over at 0.28", false, matrix(1, 0, 0, 1, 0, 0), true, 0.28, kWhole},
      {"an opaque picture faded", true, matrix(1, 0, 0, 1, 3, 3), true, 0.6, kDamage},
      {"grown by a sixth, filtered", false, matrix(7.0 / 6, 0, 0, 7.0 / 6, -30.5, -12.25), true, 1,
       kDamage},
      {"grown from the nearest pixel (a glow)", false, matrix(1.1, 0, 0, 1.1, -4.3, 2.7), false,
       0.7, kWhole},
      {"shrunk and moved by part of a pixel", true, matrix(0.8, 0, 0, 0.85, 50.4, 40.6), true, 1,
       kDamage},
      {"turned", false,
       matrix(std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 120, -60), true, 1,
       kWhole},
  };
  for (const CompositeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto source = picture(860, 560, c.opaque);
    ImageComposite composite;
    composite.source = source->surface();
    composite.toTarget = c.toTarget;
    composite.filtered = c.filtered;
    composite.alpha = c.alpha;
    composite.copy = c.opaque;
    const Matrix m{c.toTarget.xx, c.toTarget.yx, c.toTarget.xy,
                   c.toTarget.yy, c.toTarget.x0, c.toTarget.y0};
    composite.area = PixelRect::around(m.applyToRect(Rect{0, 0, 860, 560}), 1);

    const auto banded = ground();
    cairo_t* cr = cairo_create(banded->surface());
    clipTo(cr, c.clip);
    ASSERT_TRUE(compositeInBands(cr, composite));
    cairo_destroy(cr);

    const auto expected = ground();
    cr = cairo_create(expected->surface());
    clipTo(cr, c.clip);
    cairoComposite(cr, composite);
    cairo_destroy(cr);

    const bool resampled = c.toTarget.xx != 1 || c.toTarget.yy != 1 || c.toTarget.xy != 0;
    if (!resampled) {
      // Pixman does the work either way; a solid mask rounds the opacity by a level at most.
      EXPECT_LE(banded->maxDiff(*expected), c.alpha < 1 ? 1 : 0);
    } else if (c.filtered) {
      // Cairo places its samples a few hundredths of a pixel off from a plain transform:
      // a few levels along the edges. A sample half a pixel off would be half an edge off.
      EXPECT_LE(banded->maxDiff(*expected), 8);
    } else {
      // The nearest pixel: that offset picks the neighbour on a few pixels of the edges.
      EXPECT_LE(banded->shareDiffering(*expected, 24), 0.004);
    }
    EXPECT_GT(banded->shareDiffering(*ground(), 8), 0.2);  // it drew
  }
}

TEST(ImageComposite, FillsAWholePixelRectangleAsCairoDoes) {
  struct Fill {
    const char* what;
    Color color;
    double scale;
  };
  for (const Fill& f : {Fill{"the black ground", {0, 0, 0, 1}, 1},
                        Fill{"a dark fade", {0.04, 0.03, 0.08, 0.72}, 1.125},
                        Fill{"a light fade", {1, 0.9, 0.6, 0.25}, 0.75}}) {
    SCOPED_TRACE(f.what);
    const Rect box{0, 0, 800, 480};
    auto draw = [&](bool inBands) {
      auto image = ground();
      cairo_t* cr = cairo_create(image->surface());
      clipTo(cr, kDamage);
      cairo_scale(cr, f.scale, f.scale);
      if (inBands) {
        EXPECT_TRUE(fillInBands(cr, box, f.color));
      } else {
        cairo_set_source_rgba(cr, f.color.r, f.color.g, f.color.b, f.color.a);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_fill(cr);
      }
      cairo_destroy(cr);
      return image;
    };
    EXPECT_LE(draw(true)->maxDiff(*draw(false)), 1);
  }
}

TEST(ImageComposite, LeavesToCairoWhatItCannotSplitExactly) {
  const auto source = picture(860, 560, true);
  ImageComposite composite;
  composite.source = source->surface();
  cairo_matrix_init_identity(&composite.toTarget);
  composite.area = PixelRect{0, 0, 860, 560};
  struct Refusal {
    const char* what;
    std::function<void(cairo_t*)> setUp;
  };
  const std::vector<Refusal> refusals{
      {"a clip with edges inside pixels",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 10.5, 0, 700, 500);
         cairo_clip(cr);
       }},
      {"a clip that is not rectangles",
       [](cairo_t* cr) {
         cairo_arc(cr, 400, 300, 280, 0, 2 * M_PI);
         cairo_clip(cr);
       }},
      {"too few pixels to be worth a second thread",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0, 0, 200, 200);
         cairo_clip(cr);
       }},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    const auto target = ground();
    cairo_t* cr = cairo_create(target->surface());
    r.setUp(cr);
    EXPECT_FALSE(compositeInBands(cr, composite));
    EXPECT_FALSE(fillInBands(cr, Rect{0, 0, 800, 480}, Color{0, 0, 0, 1}));
    cairo_destroy(cr);
    EXPECT_EQ(target->maxDiff(*ground()), 0);  // nothing drawn
  }
  // A target offset on its device (a picture drawn in output pixels) is Cairo's too.
  const auto target = ground();
  cairo_surface_set_device_offset(target->surface(), -5, -5);
  cairo_t* cr = cairo_create(target->surface());
  EXPECT_FALSE(compositeInBands(cr, composite));
  cairo_destroy(cr);
}

TEST(Bands, RunsEachBandOnAThreadOfItsOwnAndWaitsForThem) {
  const int count = Bands::shared().count();
  ASSERT_GE(count, 1);
  ASSERT_LE(count, 4);
  std::vector<std::atomic<int>> ran(count);
  std::vector<std::thread::id> where(count);
  for (int job = 0; job < 200; ++job) {
    Bands::shared().run([&](int band) {
      ++ran[band];
      where[band] = std::this_thread::get_id();
    });
    for (int band = 0; band < count; ++band)
      ASSERT_EQ(ran[band], job + 1) << band;  // done before run returned
  }
  EXPECT_EQ(where[0], std::this_thread::get_id());
  for (int band = 1; band < count; ++band)
    for (int other = 0; other < band; ++other) EXPECT_NE(where[band], where[other]) << band;
  EXPECT_GE(Bands::shared().helperCpuMs(), 0);
}

TEST(Bands, CallersOnTwoThreadsAtOnceEachGetTheirJobDone) {
  const int count = Bands::shared().count();
  std::atomic<long> sum{0};
  auto caller = [&] {
    for (int job = 0; job < 500; ++job) Bands::shared().run([&](int band) { sum += band + 1; });
  };
  std::thread other(caller);
  caller();
  other.join();
  EXPECT_EQ(sum, 2L * 500 * count * (count + 1) / 2);
}

}  // namespace
}  // namespace pv::testing
