// The inner glow: a rim of its colour just inside the drawn shape, nothing outside.

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// A white 200 x 200 square at (300, 140), or a white disc, on the black ground.
class InnerGlowTest : public ::testing::Test {
 protected:
  InnerGlowTest()
      : scene_(R"("Scene": {"children": [{"class": "Square", "name": "square", "x": 300, "y": 140},
                                         {"class": "Disc", "name": "disc", "x": 650, "y": 240}]},
                 "Square": {"shapes": [{"rect": [0, 0, 200, 200], "fill": "#ffffff"}]},
                 "Disc": {"shapes": [{"circle": [0, 0, 100], "fill": "#ffffff"}]})") {}

  void glow(const std::string& name, double blur, double strength = 2) {
    scene_.child(name)->setFilter(InnerGlow{Color{1, 0, 0, 1}, strength, blur, blur});
  }

  Scene scene_;
};

TEST_F(InnerGlowTest, TintsTheRimNotTheCentreNorOutside) {
  glow("square", 5);
  auto image = render(scene_.stage());
  const Rgba rim = image->at(300, 240), centre = image->at(400, 240);
  EXPECT_EQ(rim.r, 255);
  EXPECT_LT(rim.g, 200);  // reddened
  EXPECT_TRUE(near(centre, {255, 255, 255, 255}));
  EXPECT_TRUE(near(image->at(296, 240), kBlack));
  EXPECT_TRUE(near(image->at(400, 136), kBlack));
}

TEST_F(InnerGlowTest, WiderBlurReachesDeeper) {
  glow("square", 5);
  const Rgba narrow = render(scene_.stage())->at(306, 240);
  glow("square", 20);
  const Rgba wide = render(scene_.stage())->at(306, 240);
  EXPECT_TRUE(near(narrow, {255, 255, 255, 255}));
  EXPECT_LT(wide.g, 235);
}

TEST_F(InnerGlowTest, StrengthDeepensTheRim) {
  glow("square", 9, 0.5);
  const Rgba weak = render(scene_.stage())->at(301, 240);
  glow("square", 9, 3);
  const Rgba strong = render(scene_.stage())->at(301, 240);
  EXPECT_LT(strong.g + 40, weak.g);
}

TEST_F(InnerGlowTest, FollowsTheShapeNotItsBox) {
  glow("disc", 5);
  auto image = render(scene_.stage());
  EXPECT_LT(image->at(651, 141).g, 200);                         // just inside the top of the disc
  EXPECT_TRUE(near(image->at(650, 240), {255, 255, 255, 255}));  // its centre
  EXPECT_TRUE(near(image->at(565, 155), kBlack));                // the box corner, outside the disc
}

TEST_F(InnerGlowTest, BlurScalesWithTheOutput) {
  glow("square", 5);
  const Rgba small = render(scene_.stage(), 800, 480)->at(301, 240);
  const Rgba big = render(scene_.stage(), 1600, 960)->at(603, 480);  // the same stage point
  EXPECT_TRUE(near(big, small, 30));
}

}  // namespace
}  // namespace pv::testing
