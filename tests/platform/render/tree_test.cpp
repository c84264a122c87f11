// The display tree as drawn: alpha (groups, nesting), visibility, order, clip rectangles,
// transforms.

#include <gtest/gtest.h>

#include <cmath>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// Builds small display trees from JSON, changes some of their properties in code and probes the
// drawn picture. withParts() supplies the white ground and two coloured squares, and each test
// adds its own children and classes to it. Property changes have to come before render(), which
// draws the tree as it stands at that moment. The expected points are stage coordinates worked out
// from each object's position, scale and rotation.
const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// Scene: a white ground; Red and Blue are 100 x 100 squares from their origin.
std::string withParts(const std::string& children, const std::string& moreClasses = "") {
  // The ground is a shape of Scene itself, and the tests rely on children being drawn over it.
  // Extra classes are appended right after Blue, so moreClasses has to begin with a comma of its
  // own; children goes inside the brackets and needs none.
  return R"("Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#ffffff"}], "children": [)" +
         children + R"(]},
     "Red": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#ff0000"}]},
     "Blue": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#0000ff"}]})" +
         moreClasses;
}

// Outer is the alpha of the holding clip, inner that of the square within it.
struct AlphaCase {
  const char* name;
  double outer, inner;
  Rgba colour;  // of the red square over white
};

class Alpha : public ::testing::TestWithParam<AlphaCase> {};

// The square covers x 100 to 200, so the probe at x 250 sees bare ground whatever the alphas are.
TEST_P(Alpha, NestedAlphaMultiplies) {
  Scene scene(withParts(R"({"class": "Holder", "name": "holder", "x": 100, "y": 100})",
                        R"(, "Holder": {"children": [{"class": "Red", "name": "red"}]})"));
  auto holder = scene.child("holder");
  holder->setAlpha(GetParam().outer);
  holder->childByName("red")->setAlpha(GetParam().inner);
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(150, 150), GetParam().colour));
  EXPECT_TRUE(near(image->at(250, 150), kWhite));
}

// White shows through by what the product leaves: 0.5 x 0.5 = 0.25 keeps 0.75 x 255 = 191 in green
// and blue. A zero on either level hides the square completely.
INSTANTIATE_TEST_SUITE_P(Renderer, Alpha,
                         ::testing::Values(AlphaCase{"opaque", 1, 1, kRed},
                                           AlphaCase{"outerHalf", 0.5, 1, {255, 128, 128, 255}},
                                           AlphaCase{"innerHalf", 1, 0.5, {255, 128, 128, 255}},
                                           AlphaCase{"bothHalf", 0.5, 0.5, {255, 191, 191, 255}},
                                           AlphaCase{"outerZero", 0, 1, kWhite},
                                           AlphaCase{"innerZero", 1, 0, kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// The squares cover x 100 to 200 and 150 to 250, so x 120 lies in one and x 170 in both. Were each
// square blended at half alpha by itself, the overlap would keep only a quarter of the white,
// about 64 in green and blue instead of 128.
TEST(RendererTree, TranslucentClipIsOneGroupSoOverlapsDoNotDouble) {
  Scene scene(
      withParts(R"({"class": "Pair", "name": "pair", "x": 100, "y": 100, "alpha": 0.5})",
                R"(, "Pair": {"children": [{"class": "Red"}, {"class": "Red", "x": 50}]})"));
  auto image = render(scene.stage());
  const Rgba alone = image->at(120, 150), overlap = image->at(170, 150);
  EXPECT_TRUE(near(alone, {255, 128, 128, 255}));
  EXPECT_TRUE(near(overlap, alone, 1));
}

// Blue itself stays visible and only its holder is hidden, so the second probe shows that hiding a
// clip covers its subtree.
TEST(RendererTree, HiddenObjectsAndTheirChildrenAreNotDrawn) {
  Scene scene(withParts(R"({"class": "Red", "name": "red", "x": 100, "y": 100},
                           {"class": "Holder", "name": "holder", "x": 300, "y": 100})",
                        R"(, "Holder": {"children": [{"class": "Blue"}]})"));
  scene.child("red")->setVisible(false);
  scene.child("holder")->setVisible(false);
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(150, 150), kWhite));
  EXPECT_TRUE(near(image->at(350, 150), kWhite));
}

TEST(RendererTree, LaterChildrenDrawOnTop) {
  Scene scene(withParts(R"({"class": "Red", "name": "red", "x": 100, "y": 100},
                           {"class": "Blue", "name": "blue", "x": 150, "y": 150})"));
  // One renderer draws both frames, so anything it keeps from the first must not hide the new
  // order in the second. The probe at (175, 175) lies in both squares.
  Renderer renderer;
  EXPECT_TRUE(near(render(renderer, scene.stage())->at(175, 175), kBlue));
  // Adding a child the clip already holds moves it to the end of the drawing order.
  scene.clip().addChild(scene.child("red"));  // to the top
  EXPECT_TRUE(near(render(renderer, scene.stage())->at(175, 175), kRed));
}

// The clip covers x 200 to 250 and y 100 to 150, while the square reaches from (180, 80) to (280,
// 180). All the white probes lie inside the square, so only the clip can have removed the red
// there.
TEST(RendererTree, ClipRectangleCutsTheSubtreeAndMovesWithIt) {
  Scene scene(withParts(
      R"({"class": "Window", "name": "window", "x": 200, "y": 100})",
      R"(, "Window": {"clip": [0, 0, 50, 50], "children": [{"class": "Red", "x": -20, "y": -20}]})"));
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(225, 125), kRed));
  EXPECT_TRUE(near(image->at(260, 125), kWhite));  // right of the clip, inside the square
  EXPECT_TRUE(near(image->at(225, 160), kWhite));  // below it
  EXPECT_TRUE(near(image->at(190, 90), kWhite));   // left and above
}

TEST(RendererTree, ClipRectangleTurnsWithItsClip) {
  Scene scene(withParts(
      R"({"class": "Window", "name": "window", "x": 400, "y": 100, "rotation": 90})",
      R"(, "Window": {"clip": [0, 0, 100, 40], "children": [{"class": "Red", "x": -50, "y": -50, "scale": 3}]})"));
  auto image = render(scene.stage());
  // Turned a quarter clockwise the 100 x 40 window runs down from (400, 100), to the left.
  EXPECT_TRUE(near(image->at(380, 190), kRed));
  // In the clip's own coordinates this is (90, -20), above the rectangle, and the next probe is
  // (110, 20), past its width of 100. The enlarged square covers both, so they would be red
  // without the clip.
  EXPECT_TRUE(near(image->at(420, 190), kWhite));
  EXPECT_TRUE(near(image->at(380, 210), kWhite));
}

struct TransformCase {
  const char* name;
  double rotation, scaleX, scaleY;
  Point covered, uncovered;
};

// Each case starts from the same bar, 100 long and 10 thick, with its origin at the middle of its
// left end.
class Transforms : public ::testing::TestWithParam<TransformCase> {};

// The covered point shows where the bar went, the uncovered one that it is not also somewhere
// else.
TEST_P(Transforms, BarLandsWhereTheTransformPutsIt) {
  const TransformCase& c = GetParam();
  Scene scene(withParts(R"({"class": "Bar", "name": "bar", "x": 400, "y": 240})",
                        R"(, "Bar": {"shapes": [{"rect": [0, -5, 100, 10], "fill": "#ff0000"}]})"));
  auto bar = scene.child("bar");
  bar->setRotation(c.rotation);
  bar->setScaleX(c.scaleX);
  bar->setScaleY(c.scaleY);
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(static_cast<int>(c.covered.x), static_cast<int>(c.covered.y)), kRed));
  EXPECT_TRUE(
      near(image->at(static_cast<int>(c.uncovered.x), static_cast<int>(c.uncovered.y)), kWhite));
}

// At 45 degrees (456, 296) is 56 across and 56 down, so 79 along the bar of 100. Stretched by 2
// the bar reaches x 600 but stays 5 px thick on each side, so y 250 is clear of it. Thickened by 4
// it reaches 20 px each way: y 257 is in, y 265 out.
INSTANTIATE_TEST_SUITE_P(
    Renderer, Transforms,
    ::testing::Values(TransformCase{"plain", 0, 1, 1, {480, 240}, {400, 320}},
                      TransformCase{"quarterTurn", 90, 1, 1, {400, 320}, {480, 240}},
                      TransformCase{"halfTurn", 180, 1, 1, {320, 240}, {480, 240}},
                      TransformCase{"eighthTurn", 45, 1, 1, {456, 296}, {480, 240}},
                      TransformCase{"stretched", 0, 2, 1, {580, 240}, {400, 250}},
                      TransformCase{"thickened", 0, 1, 4, {450, 257}, {450, 265}},
                      TransformCase{"mirrored", 0, -1, 1, {320, 240}, {480, 240}}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero scale or a NaN position gives a matrix that cannot be inverted. A cairo context handed
// such a matrix stays in an error state and ignores later drawing, so the blue square has to come
// last: its colour shows that the two before it left the drawing usable.
TEST(RendererTree, FlattenedOrBrokenTransformsDrawNothingAndSpoilNothing) {
  Scene scene(withParts(R"({"class": "Red", "name": "flat", "x": 100, "y": 100},
                           {"class": "Red", "name": "broken", "x": 300, "y": 100},
                           {"class": "Blue", "name": "after", "x": 500, "y": 100})"));
  scene.child("flat")->setScaleX(0);
  scene.child("broken")->setX(std::nan(""));
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(150, 150), kWhite));
  EXPECT_TRUE(near(image->at(550, 150), kBlue));
}

}  // namespace
}  // namespace pv::testing
