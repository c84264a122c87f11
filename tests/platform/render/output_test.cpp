// Output targets: any size (the stage stretched to fill it, drawn at that resolution),
// caller-owned pixels, PNG files; and knowing when a draw is needed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "render_fixture.h"

namespace pv::testing {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};

// White stage, a red band along its right edge and one down its left half.
const char* kBands = R"("Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#ffffff"},
                                             {"rect": [790, 0, 10, 480], "fill": "#ff0000"},
                                             {"rect": [0, 0, 400, 240], "fill": "#ff0000"}]})";

class Stretch : public ::testing::TestWithParam<SizeCase> {};

TEST_P(Stretch, StageFillsTheTargetExactly) {
  const auto [w, h] = GetParam();
  Scene scene(kBands);
  auto image = render(scene.stage(), w, h);
  EXPECT_TRUE(near(image->at(w - 1, h / 2), kRed));  // the stage's right edge is the target's
  EXPECT_TRUE(near(image->at(w - 1, h - 1), kRed));
  EXPECT_TRUE(near(image->at(w / 2 - 1, h / 2 - 1), kRed));  // the corner of the left band
  EXPECT_TRUE(near(image->at(w / 2 + 1, h / 2 - 1), kWhite));
  EXPECT_TRUE(near(image->at(w / 2 - 1, h / 2 + 1), kWhite));
}

INSTANTIATE_TEST_SUITE_P(Renderer, Stretch,
                         ::testing::Values(SizeCase{800, 480}, SizeCase{1600, 480},
                                           SizeCase{800, 960}, SizeCase{1600, 960},
                                           SizeCase{1280, 720}, SizeCase{400, 240}));

TEST(RendererOutput, LargerOutputsAreDrawnSharpNotEnlarged) {
  // An edge half-way across a stage pixel: blended at 800 x 480, a clean pixel edge at
  // twice the size (an enlarged picture would blend two pixels there).
  Scene scene(oneShape(R"({"rect": [100.5, 100, 100, 100], "fill": "#ff0000"})"));
  auto small = render(scene.stage(), 800, 480);
  EXPECT_TRUE(near(small->at(100, 150), {255, 128, 128, 255}, 4));
  auto big = render(scene.stage(), 1600, 960);
  EXPECT_TRUE(near(big->at(200, 300), kWhite));
  EXPECT_TRUE(near(big->at(201, 300), kRed));
}

TEST(RendererOutput, DrawsIntoCallerOwnedPixels) {
  Scene scene(kBands);
  const int w = 800, h = 480, stride = w * 4 + 64;  // rows padded, as a texture's may be
  std::vector<uint32_t> pixels(static_cast<size_t>(stride / 4) * h, 0x12345678);
  Renderer renderer;
  renderer.draw(scene.stage(), reinterpret_cast<unsigned char*>(pixels.data()), w, h, stride);
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * (stride / 4) + x]; };
  EXPECT_EQ(at(100, 100), 0xffff0000u);  // ARGB8888: opaque red
  EXPECT_EQ(at(600, 100), 0xffffffffu);
  EXPECT_EQ(at(799, 479), 0xffff0000u);
  EXPECT_EQ(at(w, 10), 0x12345678u);  // the padding is left alone
}

TEST(RendererOutput, WritesAScaledPng) {
  Scene scene(kBands);
  const std::string path = ::testing::TempDir() + "/render_output_test.png";
  Renderer renderer;
  std::string error;
  ASSERT_TRUE(renderer.writePng(scene.stage(), path, 2, &error)) << error;
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 1600);
  EXPECT_EQ(cairo_image_surface_get_height(png), 960);
  auto drawn = render(scene.stage(), 1600, 960);
  Image loaded(1600, 960);
  cairo_t* cr = cairo_create(loaded.surface());
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(png);
  EXPECT_EQ(loaded.maxDiff(*drawn), 0);
  std::remove(path.c_str());
}

TEST(RendererOutput, PngFailuresSayWhatAndWhere) {
  Scene scene(kBands);
  Renderer renderer;
  std::string error;
  const std::string path = ::testing::TempDir() + "/no such folder/shot.png";
  EXPECT_FALSE(renderer.writePng(scene.stage(), path, 1, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_FALSE(renderer.writePng(scene.stage(), ::testing::TempDir() + "/x.png", 0, &error));
  EXPECT_NE(error.find("scale"), std::string::npos) << error;
}

TEST(RendererOutput, KnowsWhenADrawIsNeeded) {
  Scene scene(R"("Scene": {"children": [{"class": "Part", "name": "part"}]},
                 "Part": {"children": [{"class": "Leaf", "name": "leaf"}]},
                 "Leaf": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]})");
  Renderer renderer;
  Image image(800, 480);
  EXPECT_TRUE(renderer.changedSinceLastDraw(scene.stage(), 800, 480));
  renderer.draw(scene.stage(), image.surface());
  EXPECT_FALSE(renderer.changedSinceLastDraw(scene.stage(), 800, 480));
  EXPECT_TRUE(renderer.changedSinceLastDraw(scene.stage(), 1600, 960));  // resized

  auto leaf = scene.child("part")->childByName("leaf");
  leaf->setX(5);  // deep inside
  EXPECT_TRUE(renderer.changedSinceLastDraw(scene.stage(), 800, 480));
  renderer.draw(scene.stage(), image.surface());
  EXPECT_FALSE(renderer.changedSinceLastDraw(scene.stage(), 800, 480));

  scene.stage().setX(3);  // the root's own placement
  EXPECT_TRUE(renderer.changedSinceLastDraw(scene.stage(), 800, 480));
  renderer.draw(scene.stage(), image.surface());
  EXPECT_TRUE(renderer.changedSinceLastDraw(scene.clip(), 800, 480));  // another root
}

}  // namespace
}  // namespace pv::testing
