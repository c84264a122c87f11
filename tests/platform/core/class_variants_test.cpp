// The library's ways to say art once: a class made like another in other colours, one
// class under several names, a shape repeated in a row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/library.h"

namespace pv {
namespace {

// Takes channels as bytes and scales them to the 0 to 1 range of Color, so 0x80 becomes 128/255,
// about 0.502. Alpha left out means opaque.
Color rgba(int r, int g, int b, int a = 255) {
  return Color{r / 255.0, g / 255.0, b / 255.0, a / 255.0};
}

// Reaches a class's own shapes through its first layer's first key. The name must be that of a
// loaded class, since the result of find is used unchecked, while at() throws when there is no
// layer or key. The result is a reference into the library's art, not a copy, so lib must outlive
// it.
const std::vector<Shape>& shapesOf(const Library& lib, const std::string& name) {
  return *lib.find(name)->layers.at(0).keys.at(0).shapes;
}

// A base with every place a colour can be: fills, strokes, gradient stops, text; the same
// colour at two opacities; a child it places and a second frame.
constexpr const char* kBase = R"({"classes": {
  "Base": {"frames": 2, "labels": {"open": 2}, "button": true,
    "shapes": [
      {"rect": [0, 0, 10, 10], "fill": "#112233", "stroke": "#445566", "width": 2},
      {"rect": [0, 0, 10, 10], "fill": "#11223380"},
      {"rect": [0, 0, 10, 10], "fill": {"linear": [0, 0, 0, 10], "stops": [[0, "#112233"], [1, "#778899"]]}},
      {"text": "x", "box": [0, 0, 10, 10], "color": "#445566"}],
    "children": [{"class": "Part", "name": "part"}]},
  "Part": {"shapes": [{"rect": [0, 0, 1, 1], "fill": "#112233"}]},
  "Red": {"like": "Base", "colors": {"#112233": "#aa0000", "#445566": "#112233"}},
  "Exact": {"like": "Base", "colors": {"#11223380": "#00ff0040"}}
}})";

// Both variants come from the one base: Red uses six-digit changes, which match a colour at any
// opacity, and Exact an eight-digit one, which matches a single opacity.
TEST(ClassVariants, AClassMadeLikeAnotherIsItInTheChangedColours) {
  Library lib;
  lib.loadText(kBase, "v.json");
  lib.check();
  const ClipClass& red = *lib.find("Red");
  EXPECT_EQ(red.name, "Red");
  EXPECT_EQ(red.frames, 2);
  EXPECT_EQ(red.frameOf("open"), 2);
  EXPECT_TRUE(red.buttonMode);
  // One layer for the shapes and one for the placed Part, in that order.
  ASSERT_EQ(red.layers.size(), 2u);
  EXPECT_EQ(red.layers[1].keys[0].place->className, "Part") << "placed classes are kept";

  // Indexes follow the order of the shapes in Base: 0 the stroked rectangle, 1 the
  // half-transparent one, 2 the gradient, 3 the text.
  const std::vector<Shape>& s = shapesOf(lib, "Red");
  EXPECT_EQ(s[0].fill->color, rgba(0xaa, 0, 0));
  // All changes at once: #445566 becomes #112233, which is not then made red.
  EXPECT_EQ(s[0].stroke->paint.color, rgba(0x11, 0x22, 0x33));
  // The base has #11223380 here. The change from #112233 to #aa0000 replaces the three colour
  // bytes and leaves 80, giving #aa000080.
  EXPECT_EQ(s[1].fill->color, rgba(0xaa, 0, 0, 0x80)) << "a six-digit change keeps the opacity";
  EXPECT_EQ(s[2].fill->stops[0].color, rgba(0xaa, 0, 0));
  // No change names #778899, so this stop passes through as it was.
  EXPECT_EQ(s[2].fill->stops[1].color, rgba(0x77, 0x88, 0x99));
  // Text holds its colour in the shape itself, not in a fill or a stroke, so the recolouring has
  // to reach that field as well.
  EXPECT_EQ(s[3].color, rgba(0x11, 0x22, 0x33));
  // A variant needs shapes of its own: recolouring a list shared with the base would turn this one
  // red too.
  EXPECT_EQ(shapesOf(lib, "Base")[0].fill->color, rgba(0x11, 0x22, 0x33)) << "the base is kept";

  // The key #11223380 leaves the opaque #112233 of shape 0 alone. Shape 1 matches in all four
  // bytes and takes all four from the new colour, the opacity 0x40 included.
  const std::vector<Shape>& exact = shapesOf(lib, "Exact");
  EXPECT_EQ(exact[0].fill->color, rgba(0x11, 0x22, 0x33)) << "an eight-digit change is exact";
  EXPECT_EQ(exact[1].fill->color, rgba(0, 0xff, 0, 0x40));
}

// Blue is read while Base is still unknown, so loading a file must not reject a missing base. That
// can be judged only once the last file is in.
TEST(ClassVariants, TheBaseMayComeInALaterFile) {
  Library lib;
  lib.loadText(R"({"classes": {"Blue": {"like": "Base", "colors": {"#112233": "#0000ff"}}}})",
               "a.json");
  lib.loadText(R"({"classes": {"Base": {"shapes": [{"circle": [0, 0, 4], "fill": "#112233"}]}}})",
               "b.json");
  // Runs after both files; called between them it would find Blue without its base.
  lib.check();
  EXPECT_EQ(shapesOf(lib, "Blue")[0].fill->color, rgba(0, 0, 0xff));
  // The shape itself comes from the base: a circle is held as an ellipse.
  EXPECT_EQ(shapesOf(lib, "Blue")[0].kind, Shape::Kind::Ellipse);
}

TEST(ClassAliases, EachNameIsAClassOfThatNameWithTheSameArt) {
  Library lib;
  lib.loadText(R"({"classes": {
    "Hole": {"aliases": ["Hole2", "Hole3"], "frames": 3,
             "shapes": [{"circle": [0, 0, 5], "fill": "#000000"}]}}})",
               "a.json");
  lib.check();
  for (const char* name : {"Hole", "Hole2", "Hole3"}) {
    SCOPED_TRACE(name);
    const ClipClass* c = lib.find(name);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, name) << "a clip of an alias carries the alias as its class name";
    EXPECT_EQ(c->frames, 3);
    // Compares the pointers, not the shapes: the aliases share one list with Hole, where a
    // recoloured variant has its own.
    EXPECT_EQ(c->layers[0].keys[0].shapes, lib.find("Hole")->layers[0].keys[0].shapes);
  }
}

// A repeat is [count, dx, dy], and the count includes the first shape: copy i, counted from 0, is
// moved by i times the step.
TEST(RepeatedShapes, ACopyEachStepOnGradientsAndAll) {
  Library lib;
  lib.loadText(R"({"classes": {"Wall": {"shapes": [
    {"rect": [0, 0, 800, 300], "fill": "#ffffff"},
    {"rect": [24, 10, 20, 300], "fill": {"linear": [24, 0, 44, 0], "stops": [[0, "#000000"], [1, "#ffffff"]]},
     "repeat": [3, 72, -5]},
    {"line": [0, 0, 10, 10], "stroke": "#000000", "repeat": [2, 0, 20]},
    {"path": "M 0 0 Q 5 5 10 0", "stroke": "#000000", "repeat": [2, 1, 2]}]}}})",
               "wall.json");
  lib.check();
  const std::vector<Shape>& s = shapesOf(lib, "Wall");
  // The copies stand in the list where their shape stood, so 0 is the wall, 1 to 3 the gradient
  // bars, 4 and 5 the lines, 6 and 7 the paths.
  ASSERT_EQ(s.size(), 1u + 3u + 2u + 2u);
  // The gradient's ends must move with the bar, or later bars would show only its end colour. Bar
  // 2 has x = 24 + 144 = 168 and y = 10 - 10 = 0, and its gradient runs from 168 to 188.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s[1 + i].box.x, 24 + 72 * i);
    EXPECT_EQ(s[1 + i].box.y, 10 - 5 * i);
    EXPECT_EQ(s[1 + i].box.width, 20);
    EXPECT_EQ(s[1 + i].fill->x0, 24 + 72 * i);
    EXPECT_EQ(s[1 + i].fill->x1, 44 + 72 * i);
  }
  // The second line's end, (10, 10) moved by (0, 20).
  EXPECT_EQ(s[5].points[1].y, 30);
  // The second path's curve, 5 5 10 0 moved by (1, 2): the control point moves as well as the end.
  EXPECT_EQ(s[7].path[1].args, (std::vector<double>{6, 7, 11, 2}));
}

TEST(ClassVariants, EveryFaultNamesItsFileAndLine) {
  struct Case {
    const char* what;
    std::string text;  // the body of "classes"
    std::string message;
  };
  const std::string base = R"("Base": {"shapes": [{"rect": [0, 0, 1, 1], "fill": "#112233"}]},)";
  const std::vector<Case> cases = {
      {"a variant's colours in a bad form",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#112233\": \"red\"}}",
       "bad.json:2: a colour is \"#rrggbb\" or \"#rrggbbaa\", not \"red\""},
      {"a bad colour to change",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#1122\": \"#000000\"}}",
       "bad.json:2: a colour is \"#rrggbb\" or \"#rrggbbaa\", not \"#1122\""},
      {"a change between colours of two lengths",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#112233\": \"#00000080\"}}",
       "bad.json:2: colour \"#112233\" changes to \"#00000080\": both \"#rrggbb\" or both "
       "\"#rrggbbaa\""},
      {"colours that are not a map",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": [\"#112233\"]}",
       "bad.json:2: \"colors\" maps colours to colours: {\"#from\": \"#to\"}"},
      {"no change", base + "\n\"V\": {\"like\": \"Base\", \"colors\": {}}",
       "bad.json:2: \"colors\" needs at least one change"},
      {"a colour the base does not have",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#112233\": \"#000000\", \"#abcdef\": "
              "\"#000000\"}}",
       "bad.json:2: class V changes colour #abcdef, which no shape of Base has"},
      {"the opacity of an exact change missing",
       base + "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#11223380\": \"#00000080\"}}",
       "bad.json:2: class V changes colour #11223380, which no shape of Base has"},
      {"an unknown base", "\n\"V\": {\"like\": \"Nope\", \"colors\": {\"#112233\": \"#000000\"}}",
       "bad.json:2: class V is made like unknown class Nope"},
      {"a base made like another",
       base + R"("W": {"like": "Base", "colors": {"#112233": "#000000"}},)" +
           "\n\"V\": {\"like\": \"W\", \"colors\": {\"#000000\": \"#ffffff\"}}",
       "bad.json:2: class V is made like W, itself made like another: make it like that one"},
      {"a class made like itself",
       "\n\"V\": {\"like\": \"V\", \"colors\": {\"#112233\": \"#000000\"}}",
       "bad.json:2: class V is made like itself"},
      {"a variant without colours", base + "\n\"V\": {\"like\": \"Base\"}",
       "bad.json:2: class V is made like another without \"colors\": the same art under another "
       "name is an alias"},
      {"a variant with art of its own",
       base +
           "\n\"V\": {\"like\": \"Base\", \"colors\": {\"#112233\": \"#000000\"}, \"frames\": 2}",
       "bad.json:2: class V, made like another, has an unknown field \"frames\""},
      {"too many changes",
       [&] {
         std::string map;
         // Makes the keys #112210 to #112242, 33 different ones and so one over the limit. Equal
         // keys would not do, as a map could fold them together.
         for (int i = 0; i < 33; ++i)
           map += (i ? ", " : "") + std::string("\"#1122") + std::to_string(10 + i) +
                  "\": \"#000000\"";
         return base + "\n\"V\": {\"like\": \"Base\", \"colors\": {" + map + "}}";
       }(),
       "bad.json:2: \"colors\" has 33 changes, more than the 32 allowed"},
      {"an alias that is a class", base + "\n\"A\": {\"aliases\": [\"Base\"]}",
       "bad.json:1: class Base is already defined at bad.json:2"},
      {"an alias that is not a name", "\n\"A\": {\"aliases\": [\"\"]}",
       "bad.json:2: an alias is a class name, not \"\""},
      {"no aliases", "\n\"A\": {\"aliases\": []}",
       "bad.json:2: \"aliases\" is a list of the class's other names"},
      {"a class its own alias", "\n\"A\": {\"aliases\": [\"A\"]}",
       "bad.json:2: class A is its own alias"},
      {"a repeat of one",
       "\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"repeat\": [1, 5, 0]}]}",
       "bad.json:2: the count of \"repeat\" [count, dx, dy] must be a whole number from 2 to 200, "
       "not 1"},
      {"a repeat too long",
       "\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"repeat\": [201, 5, 0]}]}",
       "bad.json:2: the count of \"repeat\" [count, dx, dy] must be a whole number from 2 to 200, "
       "not 201"},
      {"a repeat of part of a copy",
       "\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"repeat\": [2.5, 5, 0]}]}",
       "bad.json:2: the count of \"repeat\" [count, dx, dy] must be a whole number from 2 to 200, "
       "not 2.5"},
      {"a repeat without its step",
       "\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"repeat\": [3, 5]}]}",
       "bad.json:2: \"repeat\" must be a list of 3 numbers"},
      {"a repeat stepping off the limits",
       "\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"repeat\": [3, 1e9, 0]}]}",
       "bad.json:2: \"repeat\" must be a number from -100000 to 100000, not 1000000000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh library for each case, as most of them define Base again and a second definition is
    // itself an error.
    Library lib;
    // Some faults may show on loading and others only in the check, so both calls are inside the
    // try. If neither throws, the line after them fails the case.
    try {
      lib.loadText("{\"classes\": {" + c.text + "}}", "bad.json");
      lib.check();
      ADD_FAILURE() << "accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace pv
