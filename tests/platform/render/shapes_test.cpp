// Every kind of shape, paint and stroke, probed at points inside and outside.

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// Draws small scenes and compares chosen pixels with colours worked out by hand. The tables supply
// pieces of shape JSON; Scene turns them into a clip on a stage, render() paints that stage into a
// fresh image and near() compares one pixel, allowing for rounding. Stage coordinates serve
// directly as pixel indices, because the images keep their default 800 x 480 and the stage's
// ground has the same size. Probes sit off the outlines, so that edge smoothing does not decide a
// result.
const Rgba kWhite{255, 255, 255, 255};

// The shape is a whole JSON object, passed to oneShape() as it stands. The points are cast to int
// to pick a pixel, so a fraction in them would be cut off.
struct ShapeCase {
  const char* name;
  const char* shape;
  Point inside;
  Rgba colour;
  Point outside;  // inside the shape's box, outside what it draws
};

class ShapeKinds : public ::testing::TestWithParam<ShapeCase> {};

// Two probes per shape: one shows that the paint arrived, the other that the white ground was left
// alone. The second catches a shape drawn as its plain box, as with the circle of radius 50 at
// (400, 240): (440, 280) lies in its box but 56.6 from the centre.
TEST_P(ShapeKinds, FillInsideAndNothingOutside) {
  const ShapeCase& c = GetParam();
  Scene scene(oneShape(c.shape));
  auto image = render(scene.stage());
  EXPECT_TRUE(
      near(image->at(static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), c.colour));
  EXPECT_TRUE(
      near(image->at(static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), kWhite));
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, ShapeKinds,
    ::testing::Values(
        ShapeCase{"rect",
                  R"({"rect": [100, 100, 200, 100], "fill": "#ff0000"})",
                  {200, 150},
                  {255, 0, 0, 255},
                  {305, 150}},
        ShapeCase{"roundRect",
                  R"({"rrect": [100, 100, 200, 100, 40], "fill": "#00ff00"})",
                  {200, 105},
                  {0, 255, 0, 255},
                  {103, 103}},
        ShapeCase{"ellipse",
                  R"({"ellipse": [400, 240, 100, 50], "fill": "#0000ff"})",
                  {490, 240},
                  {0, 0, 255, 255},
                  {490, 282}},
        ShapeCase{"circle",
                  R"({"circle": [400, 240, 50], "fill": "#808000"})",
                  {400, 200},
                  {128, 128, 0, 255},
                  {440, 280}},
        ShapeCase{"polygon",
                  R"({"poly": [100, 100, 300, 100, 100, 300], "fill": "#ff00ff"})",
                  {150, 150},
                  {255, 0, 255, 255},
                  {250, 250}},
        ShapeCase{"curvedPath",
                  R"({"path": "M 100 300 C 100 100 300 100 300 300 Z", "fill": "#00ffff"})",
                  {200, 250},
                  {0, 255, 255, 255},
                  {110, 110}},
        ShapeCase{"quadPath",
                  R"({"path": "M 100 300 Q 200 100 300 300 Z", "fill": "#123456"})",
                  {200, 280},
                  {0x12, 0x34, 0x56, 255},
                  {120, 150}},
        // A line is only stroked, even when it has a fill.
        ShapeCase{
            "line",
            R"({"line": [100, 100, 400, 300, 700, 100], "stroke": "#000000", "width": 10, "fill": "#ff0000"})",
            {400, 298},
            {0, 0, 0, 255},
            {400, 150}},
        ShapeCase{"translucentFill",
                  R"({"rect": [100, 100, 200, 100], "fill": "#ff000080"})",
                  {200, 150},
                  {255, 127, 127, 255},
                  {305, 150}}),
    [](const auto& info) { return std::string(info.param.name); });

// The fill is just the JSON value of "fill"; the test supplies the shape around it.
struct PaintCase {
  const char* name;
  const char* fill;
  Point probe;
  Rgba colour;
};

class Gradients : public ::testing::TestWithParam<PaintCase> {};

// The rectangle covers the whole stage, so a probe can also lie before or beyond the gradient's
// own ends. The tolerance is 4 instead of the default 3, as the colour is interpolated at the
// probe.
TEST_P(Gradients, ColourAtProbe) {
  const PaintCase& c = GetParam();
  Scene scene(oneShape(std::string(R"({"rect": [0, 0, 800, 480], "fill": )") + c.fill + "}"));
  auto image = render(scene.stage());
  EXPECT_TRUE(
      near(image->at(static_cast<int>(c.probe.x), static_cast<int>(c.probe.y)), c.colour, 4));
}

// A macro and not a constant, because only string literals standing side by side are joined by the
// compiler into one piece of JSON.
#define RED_BLUE R"("stops": [[0, "#ff0000"], [1, "#0000ff"]])"
// A probe's place along the gradient gives its colour. For 100 to 700, x 400 is halfway, hence 128
// red and 127 blue. On the diagonal, (500, 470) projects to 485 on both axes, past the end at 400.
// For the radial fill of radius 200, (500, 240) is 100 from the centre, so half, and (400, 20) is
// 220 away, so outside.
INSTANTIATE_TEST_SUITE_P(
    Renderer, Gradients,
    ::testing::Values(
        // Before the start and after the end the end colours carry on.
        PaintCase{"acrossStart",
                  R"({"linear": [100, 0, 700, 0], )" RED_BLUE "}",
                  {50, 240},
                  {255, 0, 0, 255}},
        PaintCase{"acrossMiddle",
                  R"({"linear": [100, 0, 700, 0], )" RED_BLUE "}",
                  {400, 240},
                  {128, 0, 127, 255}},
        PaintCase{"acrossEnd",
                  R"({"linear": [100, 0, 700, 0], )" RED_BLUE "}",
                  {750, 240},
                  {0, 0, 255, 255}},
        PaintCase{"downStart",
                  R"({"linear": [0, 100, 0, 380], )" RED_BLUE "}",
                  {400, 60},
                  {255, 0, 0, 255}},
        PaintCase{"downEnd",
                  R"({"linear": [0, 100, 0, 380], )" RED_BLUE "}",
                  {400, 420},
                  {0, 0, 255, 255}},
        PaintCase{"diagonalEnd",
                  R"({"linear": [0, 0, 400, 400], )" RED_BLUE "}",
                  {500, 470},
                  {0, 0, 255, 255}},
        PaintCase{"radialCentre",
                  R"({"radial": [400, 240, 200], )" RED_BLUE "}",
                  {400, 240},
                  {255, 0, 0, 255}},
        PaintCase{"radialHalfway",
                  R"({"radial": [400, 240, 200], )" RED_BLUE "}",
                  {500, 240},
                  {128, 0, 127, 255}},
        PaintCase{"radialOutside",
                  R"({"radial": [400, 240, 200], )" RED_BLUE "}",
                  {400, 20},
                  {0, 0, 255, 255}},
        PaintCase{
            "middleStop",
            R"({"linear": [0, 0, 800, 0], "stops": [[0, "#000000"], [0.25, "#00ff00"], [1, "#000000"]]})",
            {200, 240},
            {0, 255, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });
#undef RED_BLUE

// A gradient inside a rotated clip follows the clip: its ends land where the clip's
// transform puts them, wherever the gradient is worked out.
TEST(RendererGradients, FollowRotatedClip) {
  // The angles include both axis-aligned and slanted bars. With a half length of 200, the bar
  // stays within the 480 px height even when upright.
  for (double rotation : {0.0, 30.0, 90.0, 135.0}) {
    Scene scene(R"("Scene": {"children": [{"class": "Bar", "name": "bar", "x": 400, "y": 240}]},
                   "Bar": {"shapes": [{"rect": [-200, -40, 400, 80],
                     "fill": {"linear": [-150, 0, 150, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}}]})");
    scene.child("bar")->setRotation(rotation);
    auto image = render(scene.stage());
    // The points are mapped after the rotation is set, so they move with the bar. At 180 from the
    // middle they are 30 beyond the gradient's end and 20 short of the bar's edge: the colour
    // there is flat, and cutting the position to whole pixels does no harm.
    const Point start = scene.child("bar")->localToGlobal({-180, 0});
    const Point end = scene.child("bar")->localToGlobal({180, 0});
    EXPECT_TRUE(
        near(image->at(static_cast<int>(start.x), static_cast<int>(start.y)), {255, 0, 0, 255}, 4))
        << "rotation " << rotation;
    EXPECT_TRUE(
        near(image->at(static_cast<int>(end.x), static_cast<int>(end.y)), {0, 0, 255, 255}, 4))
        << "rotation " << rotation;
  }
}

// The outline's left side is x 100, and a width of 10 puts 5 px on each side of it, so the stroke
// covers 95 to 105. Red at 103 also shows that the stroke is painted after the fill.
TEST(RendererStrokes, StrokeStraddlesTheOutlineOverTheFill) {
  Scene scene(oneShape(
      R"({"rect": [100, 100, 200, 100], "fill": "#0000ff", "stroke": "#ff0000", "width": 10})"));
  auto image = render(scene.stage());
  EXPECT_TRUE(near(image->at(96, 150), {255, 0, 0, 255}));   // outer half
  EXPECT_TRUE(near(image->at(103, 150), {255, 0, 0, 255}));  // inner half, over the fill
  EXPECT_TRUE(near(image->at(110, 150), {0, 0, 255, 255}));
  EXPECT_TRUE(near(image->at(92, 150), kWhite));
}

TEST(RendererStrokes, GradientStroke) {
  Scene scene(oneShape(
      R"({"line": [100, 240, 700, 240], "width": 12,
          "stroke": {"linear": [100, 0, 700, 0], "stops": [[0, "#ff0000"], [1, "#0000ff"]]}})"));
  auto image = render(scene.stage());
  // The probe is about 2 px into a gradient 600 px long, so the colour is slightly off pure red;
  // the tolerance of 6 allows for it.
  EXPECT_TRUE(near(image->at(102, 240), {255, 0, 0, 255}, 6));
  EXPECT_TRUE(near(image->at(698, 240), {0, 0, 255, 255}, 6));
  // The stroke reaches 6 px from y 240, down to 246, so this pixel lies just below it.
  EXPECT_TRUE(near(image->at(400, 250), kWhite));
}

struct JoinCase {
  const char* join;
  bool coversTip;   // far above the apex: only a miter reaches
  bool coversNear;  // just above the apex: a miter and a round join reach, a bevel not
};

class StrokeJoins : public ::testing::TestWithParam<JoinCase> {};

// Half the stroke is 10 px and the sides lean 1 in 3, so the miter is 10 / 0.316 = 31.6 px high. A
// round join ends 10 px above the apex at y 90, a bevel at about y 97. The probes at y 80 and 93
// therefore tell the three apart. The miter is 3.16 times the stroke's width, so a miter limit
// below that would turn it into a bevel and fail the first case.
TEST_P(StrokeJoins, ApexOfASharpCorner) {
  // The apex at (200, 100); with a 20 px stroke a miter reaches up to about y 68.
  Scene scene(oneShape(
      std::string(
          R"({"poly": [100, 400, 200, 100, 300, 400], "stroke": "#000000", "width": 20, "join": ")") +
      GetParam().join + "\"}"));
  auto image = render(scene.stage());
  const Rgba black{0, 0, 0, 255};
  EXPECT_TRUE(near(image->at(200, 80), GetParam().coversTip ? black : kWhite, 8));
  EXPECT_TRUE(near(image->at(200, 93), GetParam().coversNear ? black : kWhite, 8));
}

INSTANTIATE_TEST_SUITE_P(Renderer, StrokeJoins,
                         ::testing::Values(JoinCase{"miter", true, true},
                                           JoinCase{"round", false, true},
                                           JoinCase{"bevel", false, false}),
                         [](const auto& info) { return std::string(info.param.join); });

}  // namespace
}  // namespace pv::testing
