// Art that moves with its look unchanged is copied from its picture while it moves and
// drawn exactly once it rests; the window's buffer never keeps a trail of it.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace pv::testing {
namespace {

constexpr int kTolerance = 3;

// The badge on a ground with a gradient, so a wrong copy shows.
const std::string kBadge = std::string(kBadgeClass) + R"(,
  "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 800, 480],
      "stops": [[0, "#204030"], [1, "#d0c090"]]}}],
    "children": [{"class": "Badge", "name": "badge", "x": 300, "y": 200}]}
)";

struct Move {
  const char* what;
  std::function<void(DisplayObject&)> change;
  int moved;  // pictures copied near where the art is now
  int made;   // pictures made
};

// Each move starts from the badge at rest with its picture.
class MovingArt : public ::testing::TestWithParam<Move> {};

TEST_P(MovingArt, IsCopiedWhileItMovesAndExactOnceItRests) {
  const Move& move = GetParam();
  for (const SizeCase size : {SizeCase{800, 480}, SizeCase{1200, 720}}) {
    Scene scene(kBadge);
    auto badge = scene.child("badge");
    Renderer kept, fresh;
    fresh.setCaching(false);
    Window window(kept, size);
    window.draw(scene.stage());
    window.draw(scene.stage());

    move.change(*badge);
    window.draw(scene.stage());
    EXPECT_EQ(kept.lastDrawStats().picturesMoved, move.moved) << move.what << ", " << size;
    EXPECT_EQ(kept.lastDrawStats().picturesMade, move.made) << move.what << ", " << size;
    auto afresh = render(fresh, scene.stage(), size.width, size.height);
    EXPECT_LT(window.image().shareDiffering(*afresh, kTolerance), 0.01)
        << move.what << ", " << size;

    // At rest: drawn again where it is, and the pixels it left are the ground's again.
    window.draw(scene.stage());
    EXPECT_EQ(kept.lastDrawStats().picturesMoved, 0) << move.what << ", " << size;
    EXPECT_LE(window.image().maxDiff(*afresh), kTolerance)
        << move.what << ", " << size << ", at rest";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, MovingArt,
    ::testing::Values(
        Move{"a fraction of a pixel", [](DisplayObject& b) { b.setX(b.x() + 0.4); }, 1, 0},
        Move{"a long way", [](DisplayObject& b) { b.setPosition(611.3, 95.7); }, 1, 0},
        Move{"grown a little", [](DisplayObject& b) { b.setScale(1.1); }, 1, 0},
        Move{"shrunk a little", [](DisplayObject& b) { b.setScale(0.8); }, 1, 0},
        Move{"turned", [](DisplayObject& b) { b.setRotation(35); }, 1, 0},
        // Copied this far the picture would look soft: it is made again at the new size.
        Move{"grown a lot", [](DisplayObject& b) { b.setScale(1.6); }, 0, 1},
        Move{"shrunk a lot", [](DisplayObject& b) { b.setScale(0.5); }, 0, 1},
        // New art that moves is drawn, not copied.
        Move{"redrawn and moved",
             [](DisplayObject& b) {
               redrawBadge(b);
               b.setX(b.x() + 10.5);
             },
             0, 0}),
    [](const ::testing::TestParamInfo<Move>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// A long move through many frames, then a rest: nothing of the way it went stays behind.
TEST(MovingArtTrail, LeavesNothingBehind) {
  Scene scene(kBadge);
  auto badge = scene.child("badge");
  Renderer kept, fresh;
  fresh.setCaching(false);
  Window window(kept, {1000, 600});
  window.draw(scene.stage());
  int moved = 0;
  for (int frame = 1; frame <= 30; ++frame) {
    badge->setPosition(300 + frame * 9.37, 200 + frame * 3.11);
    badge->setRotation(frame * 4.0);
    badge->setScale(1 + 0.02 * frame);
    window.draw(scene.stage());
    moved += kept.lastDrawStats().picturesMoved;
  }
  EXPECT_GT(moved, 20);  // most frames copy the picture, a few make it again
  window.draw(scene.stage());
  auto afresh = render(fresh, scene.stage(), 1000, 600);
  EXPECT_LE(window.image().maxDiff(*afresh), kTolerance);
}

// Art on its way to where a tween leaves it gets the picture it needs made there, copied
// near where it is on the way: at rest it is exact, and nothing is made again.
TEST(MovingArtToItsRest, IsMadeWhereItWillRest) {
  struct Case {
    const char* what;
    std::function<void(Engine&, const DisplayObject::Ptr&)> start;
    int most;  // pictures made on the whole way
  };
  const std::vector<Case> cases = {
      {"shown as it slides in (a box of the bag)",
       [](Engine& engine, const DisplayObject::Ptr& badge) {
         badge->setVisible(true);
         engine.tweens().to(badge, 400, TweenTarget().toX(457.3).toY(251.6));
       },
       1},
      {"growing and turning into place (an item flying into the bag)",
       [](Engine& engine, const DisplayObject::Ptr& badge) {
         badge->setVisible(true);
         badge->setScale(0.3);
         engine.tweens().to(badge, 600, TweenTarget().toX(520.5).toRotation(360).toScale(1),
                            Ease::BackOut);
       },
       8},
  };
  for (const Case& c : cases)
    for (const SizeCase size : {SizeCase{800, 480}, SizeCase{1200, 720}}) {
      Scene scene(kBadge);
      auto badge = scene.child("badge");
      badge->setVisible(false);
      Renderer kept, fresh;
      fresh.setCaching(false);
      Window window(kept, size);
      window.draw(scene.stage());
      c.start(scene.engine(), badge);
      int made = 0;
      while (scene.engine().tweens().busy()) {
        window.draw(scene.stage());
        made += kept.lastDrawStats().picturesMade;
        scene.engine().runFrames(1);
      }
      EXPECT_LE(made, c.most) << c.what << ", " << size;
      for (int draw = 0; draw < 2; ++draw) {
        window.draw(scene.stage());
        EXPECT_EQ(kept.lastDrawStats().picturesMade, 0) << c.what << ", " << size << ", at rest";
      }
      auto afresh = render(fresh, scene.stage(), size.width, size.height);
      EXPECT_LE(window.image().maxDiff(*afresh), kTolerance) << c.what << ", " << size;
    }
}

// A group of several leaves on its way as a whole (the intro's cottage zooming in) is
// copied as one picture, not a copy of each leaf over the others; art changing inside it
// on the way is drawn right, and at rest each leaf is exact again.
TEST(MovingGroup, IsCopiedAsOnePicture) {
  Scene scene(std::string(kBadgeClass) + R"(,
    "Pair": {"children": [{"class": "Badge", "name": "left", "x": -20},
                          {"class": "Badge", "name": "right", "x": 20, "y": 10}]},
    "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 800, 480],
        "stops": [[0, "#204030"], [1, "#d0c090"]]}}],
      "children": [{"class": "Pair", "name": "pair", "x": 300, "y": 200},
                   {"class": "Badge", "name": "still", "x": 650, "y": 380}]}
  )");
  auto pair = scene.child("pair");
  Renderer kept, fresh;
  fresh.setCaching(false);
  Window window(kept, {1200, 720});
  window.draw(scene.stage());
  scene.engine().tweens().to(pair, 600, TweenTarget().toX(420.5).toScale(2.2));
  for (int frame = 0;; ++frame) {
    scene.engine().runFrames(1);
    if (!scene.engine().tweens().busy()) break;
    if (frame == 6) redrawBadge(*std::static_pointer_cast<Clip>(pair)->childByName("right"));
    window.draw(scene.stage());
    EXPECT_LE(kept.lastDrawStats().picturesMoved + kept.lastDrawStats().picturesMade, 1)
        << "frame " << frame;
    // Copied near: only edges differ, a little.
    EXPECT_LT(window.image().shareDiffering(*render(fresh, scene.stage(), 1200, 720), kTolerance),
              0.02)
        << "frame " << frame;
  }
  window.draw(scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 2);  // each leaf, where it rests
  EXPECT_LE(window.image().maxDiff(*render(fresh, scene.stage(), 1200, 720)), kTolerance);
}

// A resting place nothing moves to any more (a timeline stopped between its keys): the
// art that holds still is drawn exactly where it is, never left as its copy.
TEST(MovingArtToItsRest, HeldShortOfItsRestIsExact) {
  Scene scene(kBadge);
  auto badge = scene.child("badge");
  badge->setVisible(false);
  Renderer kept, fresh;
  fresh.setCaching(false);
  Window window(kept, {1200, 720});
  window.draw(scene.stage());
  // Shown on its way: its picture is made at the rest and copied here.
  badge->setRestingMatrix(Matrix::fromTransform(480.5, 260.25, 1.1, 1.1, 0));
  badge->setPosition(333.3, 180.6);
  badge->setVisible(true);
  window.draw(scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 1);
  EXPECT_EQ(kept.lastDrawStats().picturesMoved, 1);
  // It goes no further: made again where it is.
  window.draw(scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 1);
  EXPECT_EQ(kept.lastDrawStats().picturesMoved, 0);
  EXPECT_LE(window.image().maxDiff(*render(fresh, scene.stage(), 1200, 720)), kTolerance);
}

// Art cut by the output's edge that starts to grow is kept beyond the edge while it moves
// (a glow breathing at the foot of the screen), so the next frames copy it; at rest it is
// made again inside the output, exact.
TEST(MovingArtAtTheEdge, IsKeptBeyondTheEdgeWhileItMoves) {
  Scene scene(kBadge);
  auto badge = scene.child("badge");
  badge->setY(470);
  Renderer kept, fresh;
  fresh.setCaching(false);
  render(kept, scene.stage());
  render(kept, scene.stage());
  const size_t atRest = kept.lastDrawStats().pictureBytes;

  badge->setScale(1.05);
  render(kept, scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 1);  // the cut picture has nothing below
  EXPECT_GT(kept.lastDrawStats().pictureBytes, atRest);
  const size_t moving = kept.lastDrawStats().pictureBytes;
  for (const double scale : {1.1, 1.15, 1.1}) {
    badge->setScale(scale);
    render(kept, scene.stage());
    EXPECT_EQ(kept.lastDrawStats().picturesMoved, 1) << scale;
    EXPECT_EQ(kept.lastDrawStats().picturesMade, 0) << scale;
  }
  auto rested = render(kept, scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 1);
  EXPECT_LE(rested->maxDiff(*render(fresh, scene.stage())), kTolerance);
  EXPECT_LT(kept.lastDrawStats().pictureBytes, moving)
      << "at rest the picture holds only what shows";
}

// A glow (a radial gradient that fades out to nothing at its rim) breathing is copied
// from its nearest pixels: on a smooth gradient that cannot be told from filtering.
TEST(MovingArtGlow, BreathesNearItsExactPixels) {
  Scene scene(R"(
    "Glow": {"shapes": [{"circle": [0, 0, 150], "fill": {"radial": [0, 0, 150],
      "stops": [[0, "#ffd67aa0"], [0.5, "#ffb04a50"], [1, "#ffb04a00"]]}}]},
    "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#201830"}],
              "children": [{"class": "Glow", "name": "glow", "x": 400, "y": 240}]}
  )");
  auto glow = scene.child("glow");
  Renderer kept, fresh;
  fresh.setCaching(false);
  render(kept, scene.stage(), 1200, 720);
  render(kept, scene.stage(), 1200, 720);
  for (const double scale : {1.04, 1.08, 1.12, 1.08}) {
    glow->setScale(scale);
    auto moving = render(kept, scene.stage(), 1200, 720);
    EXPECT_EQ(kept.lastDrawStats().picturesMoved, 1) << scale;
    EXPECT_LT(moving->shareDiffering(*render(fresh, scene.stage(), 1200, 720), 8), 0.005) << scale;
  }
  auto rested = render(kept, scene.stage(), 1200, 720);
  EXPECT_LE(rested->maxDiff(*render(fresh, scene.stage(), 1200, 720)), kTolerance);
}

// A full-screen fade is one translucent rectangle: drawn each time, never kept, and the
// same pixels as a translucent group.
TEST(PlainRectangles, FadeIsDrawnNotKept) {
  Scene scene(R"(
    "Fade": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#102040"}]},
    "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#ffffff"},
                         {"circle": [400, 240, 100], "fill": "#c03030"}],
              "children": [{"class": "Fade", "name": "fade", "alpha": 0.4}]}
  )");
  Renderer kept;
  auto first = render(kept, scene.stage());
  render(kept, scene.stage());
  EXPECT_EQ(kept.lastDrawStats().pictureBytes, 800u * 480u * 4u);  // the scene's art only
  // Over the red circle and over the white ground, 40 % of the fade's colour.
  EXPECT_TRUE(near(first->at(400, 240), Rgba{122, 42, 54, 255}, 2)) << first->at(400, 240);
  EXPECT_TRUE(near(first->at(20, 20), Rgba{159, 166, 179, 255}, 2)) << first->at(20, 20);
}

}  // namespace
}  // namespace pv::testing
