// Coordinate conversion, bounds and overlap.

#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

// The tests share one small tree: `outer` holds `inner` at (50, 0), and `inner` draws a square of
// side 10 from its own origin. SetUp builds it afresh for each test, so a test may move or hide
// the clips freely.
class GeometryTest : public EngineFixture {
 protected:
  std::shared_ptr<Clip> outer, inner;
  void SetUp() override {
    load(R"({
      "Outer": { "children": [ {"class": "Inner", "name": "inner", "x": 50, "y": 0} ] },
      "Inner": { "shapes": [ )" +
         square(10) + R"( ] }
    })");
    outer = show("Outer");
    inner = outer->child("inner");
  }
};

TEST_F(GeometryTest, LocalAndGlobalConvertBothWays) {
  outer->setPosition(100, 200);
  outer->setScale(2);
  outer->setRotation(90);
  // The point passes through both clips: inner's offset makes (10, 0) into (60, 0), then outer
  // applies scale, rotation and position in that order. Adding (100, 200) to the turned point (0,
  // 120) gives (100, 320).
  const Point g = inner->localToGlobal({10, 0});
  EXPECT_NEAR(g.x, 100, 1e-9);  // (60, 0) scaled to (120, 0), turned to (0, 120)
  EXPECT_NEAR(g.y, 320, 1e-9);
  const Point back = inner->globalToLocal(g);
  EXPECT_NEAR(back.x, 10, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST_F(GeometryTest, BoundsCountHiddenChildrenInAnySpace) {
  outer->setPosition(100, 100);
  inner->setVisible(false);
  // Without an argument the bounds are in stage coordinates: outer's 100 plus inner's 50 gives
  // 150.
  const Rect onStage = outer->bounds();
  EXPECT_DOUBLE_EQ(onStage.x, 150);
  EXPECT_DOUBLE_EQ(onStage.width, 10);
  // Measured in its own space, outer's position drops out and only inner's offset of 50 is left;
  // in inner's space that offset goes too, leaving 0.
  const Rect own = outer->bounds(outer.get());
  EXPECT_DOUBLE_EQ(own.x, 50);
  EXPECT_DOUBLE_EQ(own.y, 0);
  const Rect inInner = outer->bounds(inner.get());
  EXPECT_DOUBLE_EQ(inInner.x, 0);
  EXPECT_DOUBLE_EQ(inInner.height, 10);
}

// Bounds are measured once per list of shapes; new shapes are measured anew.
TEST_F(GeometryTest, BoundsFollowReplacedShapes) {
  Graphic* art = inner->children().front()->asGraphic();
  ASSERT_NE(art, nullptr);
  // This measurement has to come before the shapes are replaced, so that a remembered result
  // exists which the later checks would expose as stale.
  EXPECT_DOUBLE_EQ(outer->bounds().width, 10);
  // The change is made on a copy and handed over as a new list, since it is the new list that
  // causes a fresh measurement.
  auto wider = std::make_shared<std::vector<Shape>>(art->shapes());
  (*wider)[0].box = Rect{-5, 0, 30, 10};
  art->setShapes(wider);
  const Rect now = outer->bounds();
  // The new box starts at -5 inside inner, which sits at 50, hence 45.
  EXPECT_DOUBLE_EQ(now.x, 45);
  EXPECT_DOUBLE_EQ(now.width, 30);
}

TEST_F(GeometryTest, BoundingBoxOverlap) {
  auto other = engine.create("Inner");
  engine.stage().addChild(other);
  struct Case {
    Point at;
    bool overlaps;
  };
  // `inner` covers x 50 to 60 and y 0 to 10. At (40, 0) the other square ends exactly at x = 50,
  // so touching edges count as overlap, while (61, 0) starts one unit past the right edge. Each
  // case is asked from both sides because the answer must not depend on which object asks.
  for (const Case& c :
       std::vector<Case>{{{55, 5}, true}, {{61, 0}, false}, {{40, 0}, true}, {{0, 11}, false}}) {
    other->setPosition(c.at.x, c.at.y);
    EXPECT_EQ(inner->hitTestObject(*other), c.overlaps) << c.at.x << "," << c.at.y;
    EXPECT_EQ(other->hitTestObject(*inner), c.overlaps);
  }
  inner->setVisible(false);  // hidden objects still count
  other->setPosition(55, 5);
  EXPECT_TRUE(inner->hitTestObject(*other));
}

TEST_F(GeometryTest, EveryChangeReachesTheVersionOfTheAncestors) {
  const auto stageBefore = engine.stage().version();
  const auto outerBefore = outer->version();
  const auto innerBefore = inner->version();
  inner->setX(3);
  EXPECT_GT(outer->version(), outerBefore);
  EXPECT_GT(engine.stage().version(), stageBefore);
  EXPECT_EQ(inner->version(), innerBefore);  // its own picture is unchanged by moving
  inner->setX(3);
  // Two calls with the same x raise the version by exactly one, so the count would also show a
  // single move being reported twice.
  EXPECT_EQ(outer->version(), outerBefore + 1);  // no change, no new version
}

}  // namespace
}  // namespace pv::testing
