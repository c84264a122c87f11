// Art said once draws as the art spelled out: a class made like another in other colours,
// a shape repeated in a row, a class under another name.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// A padlock body in iron, with a glint whose colour appears at two opacities.
constexpr const char* kIron = R"(
  "Iron": {"shapes": [
    {"rrect": [-32, -20, 64, 50, 11], "fill": {"linear": [0, -20, 0, 30],
      "stops": [[0.0, "#9aa4b0"], [1.0, "#4a5260"]]}, "stroke": "#2a2e38", "width": 3},
    {"circle": [0, 0, 7], "fill": "#2a2e38"},
    {"rect": [-26, -14, 52, 5], "fill": "#9aa4b080"},
    {"text": "Fe", "box": [-30, 8, 60, 20], "size": 14, "color": "#2a2e38", "align": "center"}]})";

// One comparison: two whole class libraries, each with its own "Scene", that must draw alike.
// `what` becomes part of the test's name, so it keeps to letters and digits, without spaces.
struct SameArtCase {
  const char* what;
  std::string said;     // the library with the art said once, its "Scene" placing it
  std::string spelled;  // the same art written out
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name; without it, a
// failure would dump the bytes of the struct.
void PrintTo(const SameArtCase& c, std::ostream* out) {
  *out << c.what;
}

class SaidOnce : public ::testing::TestWithParam<SameArtCase> {};

// Each library goes into an engine and a stage of its own, so nothing drawn for one carries over
// to the other. Both are rendered at the default 800 by 480.
TEST_P(SaidOnce, DrawsThePixelsOfTheArtSpelledOut) {
  const SameArtCase& c = GetParam();
  Scene said(c.said);
  Scene spelled(c.spelled);
  auto a = render(said.stage());
  auto b = render(spelled.stage());
  // No tolerance: the short form has to come out as the very same pixels, so a colour or a step
  // that is off by one level anywhere fails the case.
  EXPECT_EQ(a->maxDiff(*b), 0);
  // Something was drawn: the scene is not its white ground alone.
  EXPECT_GT(a->countDiffering(0, 0, 800, 480, {255, 255, 255, 255}), 500);
}

// One entry of a "shapes" array, without a trailing comma, so that a scene can add more shapes
// after it or close the array. Its white is also what the pixel count above measures against.
const std::string kGround = R"({"rect": [0, 0, 800, 480], "fill": "#ffffff"})";

// In the first pair the colour table has six-digit keys, yet the glint #9aa4b080 must become
// #f6d98a80: the colour is swapped, its opacity kept. In the second, "repeat" is a count, a step
// across and a step down: [4, 72, 0] from x 24 gives 24, 96, 168 and 240, and [3, 50, 10] takes
// the gradient along with the rectangle, from 10..40 to 60..90 and 110..140. In the third, the cut
// at "shapes" drops Iron's name and opening brace but keeps its closing brace, which then closes
// Hole.
INSTANTIATE_TEST_SUITE_P(
    Renderer, SaidOnce,
    ::testing::Values(SameArtCase{"brassLikeIron", std::string(kIron) + R"(,
              "Brass": {"like": "Iron", "colors": {"#9aa4b0": "#f6d98a", "#4a5260": "#b07a1e",
                                                   "#2a2e38": "#6b4a10"}},
              "Scene": {"shapes": [)" + kGround + R"(], "children": [
                {"class": "Brass", "x": 200, "y": 200, "scale": 2},
                {"class": "Iron", "x": 500, "y": 200, "rotation": 20}]})",
                                  R"("Brass": {"shapes": [
                {"rrect": [-32, -20, 64, 50, 11], "fill": {"linear": [0, -20, 0, 30],
                  "stops": [[0.0, "#f6d98a"], [1.0, "#b07a1e"]]}, "stroke": "#6b4a10", "width": 3},
                {"circle": [0, 0, 7], "fill": "#6b4a10"},
                {"rect": [-26, -14, 52, 5], "fill": "#f6d98a80"},
                {"text": "Fe", "box": [-30, 8, 60, 20], "size": 14, "color": "#6b4a10",
                 "align": "center"}]},)" +
                                      std::string(kIron) + R"(,
              "Scene": {"shapes": [)" +
                                      kGround + R"(], "children": [
                {"class": "Brass", "x": 200, "y": 200, "scale": 2},
                {"class": "Iron", "x": 500, "y": 200, "rotation": 20}]})"},
                      SameArtCase{"stripesAndTiles", R"("Scene": {"shapes": [)" + kGround + R"(,
              {"rect": [24, 0, 24, 344], "fill": "#c4889c38", "repeat": [4, 72, 0]},
              {"rect": [10, 400, 30, 20], "fill": {"linear": [10, 0, 40, 0],
                "stops": [[0, "#203040"], [1, "#f0c080"]]}, "repeat": [3, 50, 10]},
              {"circle": [600, 100, 18], "fill": "#6e4226", "stroke": "#2a1608", "width": 2,
               "repeat": [3, 0, 49.3]}]})",
                                  R"("Scene": {"shapes": [)" + kGround + R"(,
              {"rect": [24, 0, 24, 344], "fill": "#c4889c38"},
              {"rect": [96, 0, 24, 344], "fill": "#c4889c38"},
              {"rect": [168, 0, 24, 344], "fill": "#c4889c38"},
              {"rect": [240, 0, 24, 344], "fill": "#c4889c38"},
              {"rect": [10, 400, 30, 20], "fill": {"linear": [10, 0, 40, 0],
                "stops": [[0, "#203040"], [1, "#f0c080"]]}},
              {"rect": [60, 410, 30, 20], "fill": {"linear": [60, 10, 90, 10],
                "stops": [[0, "#203040"], [1, "#f0c080"]]}},
              {"rect": [110, 420, 30, 20], "fill": {"linear": [110, 20, 140, 20],
                "stops": [[0, "#203040"], [1, "#f0c080"]]}},
              {"circle": [600, 100, 18], "fill": "#6e4226", "stroke": "#2a1608", "width": 2},
              {"circle": [600, 149.3, 18], "fill": "#6e4226", "stroke": "#2a1608", "width": 2},
              {"circle": [600, 198.6, 18], "fill": "#6e4226", "stroke": "#2a1608", "width": 2}]})"},
                      SameArtCase{
                          "anAlias",
                          std::string(R"("Hole": {"aliases": ["Hole2"], )") +
                              std::string(kIron).substr(std::string(kIron).find("\"shapes\"")) +
                              R"(, "Scene": {"shapes": [)" + kGround +
                              R"(], "children": [{"class": "Hole2", "x": 300, "y": 240}]})",
                          std::string(kIron) + R"(, "Scene": {"shapes": [)" + kGround +
                              R"(], "children": [{"class": "Iron", "x": 300, "y": 240}]})"}),
    [](const ::testing::TestParamInfo<SameArtCase>& info) { return std::string(info.param.what); });

// The colours do change: the variant is not drawn as its base.
TEST(SaidOnce, AVariantDrawsInItsOwnColours) {
  // Only #9aa4b0 is replaced, so the lower gradient stop, the outline and the text keep Iron's
  // colours. The string ends in a comma because each scene below appends its own "Scene" entry.
  const std::string lib = std::string(kIron) + R"(,
      "Gold": {"like": "Iron", "colors": {"#9aa4b0": "#fff0a0"}},)";
  Scene gold(lib + R"("Scene": {"shapes": [)" + kGround +
             R"(], "children": [{"class": "Gold", "x": 400, "y": 240}]})");
  // The same library, Gold included, so the class placed is the only difference between the two
  // drawings.
  Scene iron(lib + R"("Scene": {"shapes": [)" + kGround +
             R"(], "children": [{"class": "Iron", "x": 400, "y": 240}]})");
  auto a = render(gold.stage());
  auto b = render(iron.stage());
  // The glint, #9aa4b0 at half opacity over the body, turns pale gold at the same opacity.
  EXPECT_GT(a->maxDiff(*b), 40);
  // The pixel is 12 above the origin at (400, 240): inside the glint, which spans 14 to 9 above
  // it, and clear of the circle of radius 7. The body's gradient is about 0.16 of the way down
  // there, so its red is near 141 in iron and 226 in gold. Under the half-opaque glint that
  // becomes about 148 against 241, well over the margin of 40.
  EXPECT_GT(a->at(400, 228).r, b->at(400, 228).r + 40);
}

}  // namespace
}  // namespace pv::testing
