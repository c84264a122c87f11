// Text through Pango (family, pixel size, colour, alignment in its box) and colour emoji.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/render/shape_painter.h"
#include "render_fixture.h"

namespace pv::testing {
namespace {

const Rgba kWhite{255, 255, 255, 255};

// The box around the pixels that differ from the white ground.
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, pixels = 0, coloured = 0;
  bool empty() const { return pixels == 0; }
  double centreX() const { return (left + right + 1) / 2.0; }
  double centreY() const { return (top + bottom + 1) / 2.0; }
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

Ink inkOf(const Image& image, int x, int y, int w, int h) {
  Ink ink;
  for (int j = std::max(0, y); j < std::min(image.height(), y + h); ++j) {
    for (int i = std::max(0, x); i < std::min(image.width(), x + w); ++i) {
      const Rgba p = image.at(i, j);
      if (p.maxChannelDiff(kWhite) <= 40) continue;
      ++ink.pixels;
      if (p.saturation() > 80) ++ink.coloured;
      ink.left = std::min(ink.left, i), ink.right = std::max(ink.right, i);
      ink.top = std::min(ink.top, j), ink.bottom = std::max(ink.bottom, j);
    }
  }
  return ink;
}

Ink inkOfShape(const std::string& shape, int x = 0, int y = 0, int w = 800, int h = 480) {
  Scene scene(oneShape(shape));
  auto image = render(scene.stage());
  return inkOf(*image, x, y, w, h);
}

TEST(RendererText, DrawsInsideItsBoxInItsColour) {
  const char* label =
      R"({"text": "Play", "box": [300, 200, 200, 40], "font": "DejaVu Sans Bold", "size": 24,
          "color": "#ff0000", "align": "center"})";
  const Ink inside = inkOfShape(label, 300, 200, 200, 40);
  EXPECT_GT(inside.pixels, 150);
  EXPECT_GT(inside.coloured, 100);                     // red, not black
  EXPECT_EQ(inkOfShape(label).pixels, inside.pixels);  // nothing outside the box
}

struct AlignCase {
  const char* align;
  double minCentre, maxCentre;  // of the ink, across a 600 px box from x 100
};

class TextAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(TextAlign, InkSitsAtItsSideOfTheBoxAndMidHeight) {
  const Ink ink = inkOfShape(
      std::string(R"({"text": "Hi", "box": [100, 100, 600, 200], "size": 24, "align": ")") +
      GetParam().align + "\"}");
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.centreX(), GetParam().minCentre);
  EXPECT_LE(ink.centreX(), GetParam().maxCentre);
  EXPECT_NEAR(ink.centreY(), 200, 6);  // vertically centred in the box
}

INSTANTIATE_TEST_SUITE_P(Renderer, TextAlign,
                         ::testing::Values(AlignCase{"left", 100, 140},
                                           AlignCase{"center", 390, 410},
                                           AlignCase{"right", 660, 700}),
                         [](const auto& info) { return std::string(info.param.align); });

TEST(RendererText, SizeIsInPixels) {
  // A capital H of DejaVu Sans stands 0.73 of the pixel size.
  for (double size : {20.0, 40.0, 80.0}) {
    const Ink ink = inkOfShape(R"({"text": "H", "box": [100, 100, 400, 200], "size": )" +
                               std::to_string(size) + "}");
    EXPECT_NEAR(ink.height(), 0.73 * size, 0.05 * size + 1) << "size " << size;
  }
}

TEST(RendererText, FontStringChoosesTheFace) {
  const std::string box = R"("box": [100, 100, 600, 100], "size": 32})";
  const Ink regular = inkOfShape(R"({"text": "Pantry door", "font": "DejaVu Sans", )" + box);
  const Ink bold = inkOfShape(R"({"text": "Pantry door", "font": "DejaVu Sans Bold", )" + box);
  EXPECT_GT(bold.pixels, regular.pixels * 5 / 4);
  EXPECT_GT(bold.width(), regular.width());
}

TEST(RendererText, LongTextWrapsInsideItsBox) {
  const Ink ink = inkOfShape(
      R"({"text": "the key is under the flower pot by the door", "box": [100, 100, 200, 200], "size": 20})");
  EXPECT_LE(ink.right, 300);
  EXPECT_GT(ink.height(), 40);  // more than one line
}

class Emoji : public ::testing::TestWithParam<double> {};

TEST_P(Emoji, ColourGlyphFillsItsSquareAroundItsCentre) {
  const double size = GetParam();
  const Ink ink =
      inkOfShape(R"({"emoji": "🔑", "at": [400, 240], "size": )" + std::to_string(size) + "}");
  ASSERT_FALSE(ink.empty());
  // Colour, not grey: the colour-emoji font is the one in use.
  EXPECT_GT(ink.coloured, ink.pixels / 4);
  EXPECT_NEAR(std::max(ink.width(), ink.height()), size, 0.1 * size + 2);
  EXPECT_NEAR(ink.centreX(), 400, 3);
  EXPECT_NEAR(ink.centreY(), 240, 3);
}

INSTANTIATE_TEST_SUITE_P(Renderer, Emoji, ::testing::Values(24.0, 56.0, 160.0));

TEST(RendererText, EmojiInsideTextFallsBackToTheColourFont) {
  const Ink ink = inkOfShape(R"({"text": "🍓", "box": [100, 100, 200, 100], "size": 40})");
  EXPECT_GT(ink.coloured, 100);
}

TEST(RendererText, SameLabelAtTwiceTheOutputIsTwiceAsBig) {
  Scene scene(oneShape(R"({"text": "Garden", "box": [100, 100, 300, 60], "size": 24})"));
  const Ink small = inkOf(*render(scene.stage(), 800, 480), 0, 0, 800, 480);
  const Ink big = inkOf(*render(scene.stage(), 1600, 960), 0, 0, 1600, 960);
  EXPECT_NEAR(big.width(), 2 * small.width(), 3);
  EXPECT_NEAR(big.left, 2 * small.left, 2);
  EXPECT_NEAR(big.centreY(), 2 * small.centreY(), 2);
}

// The mean colour of the inked pixels of a rectangle.
Rgba meanInk(const Image& image, int x, int y, int w, int h) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) {
      const Rgba p = image.at(i, j);
      if (p.maxChannelDiff(kWhite) <= 40) continue;
      r += p.r, g += p.g, b += p.b, ++n;
    }
  if (n == 0) return kWhite;
  return Rgba{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n), 255};
}

TEST(RendererText, EachEmojiShowsItsOwnGlyph) {
  // Two emoji in one draw, each from its own image: a strawberry red, a cucumber green.
  Scene scene(R"("Scene": {"shapes": [
      {"rect": [0, 0, 800, 480], "fill": "#ffffff"},
      {"emoji": "🍓", "at": [200, 240], "size": 120},
      {"emoji": "🥒", "at": [600, 240], "size": 120}]})");
  const auto image = render(scene.stage());
  const Rgba strawberry = meanInk(*image, 140, 180, 120, 120);
  const Rgba cucumber = meanInk(*image, 540, 180, 120, 120);
  EXPECT_GT(strawberry.r, strawberry.g + 60) << strawberry;
  EXPECT_GT(cucumber.g, cucumber.r + 20) << cucumber;
}

// An emoji shape painted by `painter` into a white 200 x 200 image, at its middle.
std::unique_ptr<Image> paintEmoji(ShapePainter& painter, const std::string& emoji, double size) {
  Shape s;
  s.kind = Shape::Kind::Emoji;
  s.text = emoji;
  s.size = size;
  s.box = Rect{0, 0, 0, 0};
  auto image = std::make_unique<Image>(200, 200);
  cairo_t* cr = cairo_create(image->surface());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_translate(cr, 100, 100);
  painter.paint(cr, s);
  cairo_destroy(cr);
  return image;
}

TEST(EmojiImages, OneImagePerEmojiAtEverySize) {
  // Art that grows (an item flying in) asks for a new size every frame: the glyph is
  // drawn from the font once, then only its image (or a halved copy of it) is scaled.
  ShapePainter painter;
  paintEmoji(painter, "🔑", 300);
  const size_t whole = painter.emojiImages().bytes();
  EXPECT_GT(whole, 0u);
  for (double size = 400; size > 6; size /= 1.13) paintEmoji(painter, "🔑", size);
  EXPECT_EQ(painter.emojiImages().size(), 1u);
  // The halved copies together take a third of the image, and a little for odd sides.
  EXPECT_LE(painter.emojiImages().bytes(), whole * 4 / 3 + 4096);
  EXPECT_GT(painter.emojiImages().bytes(), whole);
}

TEST(EmojiImages, ShrunkenEmojiLooksLikeTheLargeOneFilteredDown) {
  // Drawn small from a halved copy, an emoji must match the large one scaled down by a
  // proper filter: the copies keep the colours, the transparency and the place of the
  // glyph, and nothing of it is skipped between samples.
  // 34 and 68 halve the font's 136-pixel bitmap exactly, on the edge between two copies.
  for (const double size : {15.0, 28.0, 34.0, 45.0, 68.0, 70.0, 110.0}) {
    ShapePainter painter;
    const auto large = paintEmoji(painter, "🍓", 180);
    const auto small = paintEmoji(painter, "🍓", size);
    Image expected(200, 200);
    cairo_t* cr = cairo_create(expected.surface());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 100, 100);
    cairo_scale(cr, size / 180, size / 180);
    cairo_set_source_surface(cr, large->surface(), -100, -100);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    long diff = 0, n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const Rgba a = small->at(x, y), b = expected.at(x, y);
        if (a.maxChannelDiff(kWhite) <= 8 && b.maxChannelDiff(kWhite) <= 8) continue;
        diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        n += 3;
      }
    ASSERT_GT(n, 0) << size;
    EXPECT_LT(static_cast<double>(diff) / n, 10) << "at size " << size;
  }
}

TEST(EmojiImages, ManyEmojiStayWithinTheBudgetAndStillDraw) {
  ShapePainter painter;
  // 240 plants, fruit, food and things (U+1F331 on), more than the budget holds.
  auto utf8 = [](char32_t c) {
    return std::string{static_cast<char>(0xF0), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                       static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (c & 0x3F))};
  };
  for (char32_t c = U'\U0001F331'; c < U'\U0001F421'; ++c) paintEmoji(painter, utf8(c), 56);
  EXPECT_LE(painter.emojiImages().bytes(), EmojiImages::kBudget);
  EXPECT_LT(painter.emojiImages().size(), 240u);
  // The first, let go long ago, is drawn from the font again, in colour.
  const Ink seedling = inkOf(*paintEmoji(painter, utf8(U'\U0001F331'), 100), 0, 0, 200, 200);
  EXPECT_NEAR(std::max(seedling.width(), seedling.height()), 100, 12);
  EXPECT_GT(seedling.coloured, seedling.pixels / 4);
}

}  // namespace
}  // namespace pv::testing
