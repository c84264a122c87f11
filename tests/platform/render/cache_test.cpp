// Kept pictures must never show: a renderer that keeps them draws what a renderer that
// draws everything afresh draws, through every kind of change.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "render_fixture.h"

namespace pv::testing {
namespace {

// Premultiplied bytes; kept pictures are composited once more than shapes drawn
// straight onto the output, which may round a channel differently.
constexpr int kTolerance = 3;
// Art over a tight budget is drawn for the region drawn again only, and Cairo smooths the
// edges of a shape cut by a picture's edge a few levels differently.
constexpr int kOverBudgetTolerance = 16;
// Art in motion is its picture copied up to half a pixel from where it is, or resampled:
// it differs from an exact draw along its edges only, and by more than a quarter of a
// channel's range only where an edge is hard (a whole scene moved: under 1 %).
constexpr int kMovingBy = 64;
constexpr double kMovingShare = 0.02;

class BusySceneCache : public ::testing::TestWithParam<SizeCase> {};

std::shared_ptr<Clip> busyScene(Engine& engine) {
  engine.library().loadFile(PLUMVALE_CONTENT_DIR "/demo/busy.json");
  engine.library().check();
  auto scene = engine.create("BusyScene");
  engine.stage().addChild(scene);
  return scene;
}

// A Graphic's art with one colour changed, as a timeline key with new shapes would do.
void recolour(DisplayObject& clip) {
  for (const auto& child : clip.children()) {
    if (auto* g = child->asGraphic()) {
      auto shapes = std::make_shared<std::vector<Shape>>(g->shapes());
      Paint green;
      green.color = Color{0, 0.6, 0.2, 1};
      shapes->front().fill = green;
      g->setShapes(shapes);
      return;
    }
  }
}

struct Step {
  const char* what;
  std::function<void(Engine&, Clip&)> change;
  bool moves = false;  // art placed anew: its first draw may be near, not exact
};

// Every kind of change, each drawn twice by `drawKept` and compared with a fresh draw.
void everyChange(int w, int h, const std::function<const Image&(Renderer&, Engine&)>& drawKept,
                 size_t budget = 0, int tolerance = kTolerance) {
  Engine engine;
  auto scene = busyScene(engine);
  auto named = [&](const char* n) { return scene->childByName(n); };
  const std::vector<Step> steps = {
      {"nothing", [](Engine&, Clip&) {}},
      {"nothing again", [](Engine&, Clip&) {}},
      {"move the token a fraction", [&](Engine&, Clip&) { named("mover")->setX(133.37); }, true},
      {"move it again", [&](Engine&, Clip&) { named("mover")->setY(401.6); }, true},
      // Whole pixels at 800 x 480, not at every size.
      {"move a shelf by whole pixels", [&](Engine&, Clip&) { named("shelfA")->setX(43); }, true},
      {"turn a clock", [&](Engine&, Clip&) { named("clockA")->setRotation(17); }, true},
      {"fade a window", [&](Engine&, Clip&) { named("windowA")->setAlpha(0.5); }},
      {"fade it more", [&](Engine&, Clip&) { named("windowA")->setAlpha(0.25); }},
      {"hide a crate", [&](Engine&, Clip&) { named("crateA")->setVisible(false); }},
      {"show it", [&](Engine&, Clip&) { named("crateA")->setVisible(true); }},
      {"glow a sign",
       [&](Engine&, Clip&) {
         named("signA")->setFilter(InnerGlow{Color{1, 0.8, 0, 1}, 2, 5, 5});
       }},
      {"move the glowing sign", [&](Engine&, Clip&) { named("signA")->setY(150.5); }, true},
      {"recolour a shelf", [&](Engine&, Clip&) { recolour(*named("shelfB")); }},
      {"bring a shelf to the top", [&](Engine&, Clip& s) { s.addChild(named("shelfB")); }},
      {"move a crate into a shelf",
       [&](Engine&, Clip&) { named("shelfA")->addChild(named("crateA")); }, true},
      {"remove a clock", [&](Engine&, Clip&) { named("clockB")->removeFromParent(); }},
      {"add a new clock",
       [&](Engine& e, Clip& s) {
         auto clock = e.create("busy.Clock");
         clock->setPosition(500, 120);
         s.addChild(clock);
       }},
      {"clip the scene",
       [&](Engine&, Clip& s) {
         s.setClipRect(Rect{50, 40, 600, 380});
       }},
      {"move the whole scene", [&](Engine&, Clip& s) { s.setPosition(-20.25, 10); }, true},
      {"scale the whole scene", [&](Engine&, Clip& s) { s.setScale(1.1); }, true},
      {"settle", [](Engine&, Clip&) {}},
  };

  Renderer kept, fresh;
  kept.setPictureBudget(budget);
  fresh.setCaching(false);
  for (const Step& step : steps) {
    step.change(engine, *scene);
    // Twice: the first draw of a steady object makes its picture, the second copies it.
    for (int draw = 0; draw < 2; ++draw) {
      const Image& withCache = drawKept(kept, engine);
      auto afresh = render(fresh, engine.stage(), w, h);
      if (step.moves && draw == 0) {
        EXPECT_LE(withCache.shareDiffering(*afresh, kMovingBy), kMovingShare) << step.what;
      } else {
        EXPECT_LE(withCache.maxDiff(*afresh), tolerance) << step.what << ", draw " << draw;
      }
      if (budget) {
        EXPECT_LE(kept.lastDrawStats().pictureBytes, budget) << step.what << ", draw " << draw;
      }
    }
  }
}

// The window's way of drawing: into its own buffer, which keeps the last picture.
std::vector<PixelRect> drawChanges(Renderer& renderer, const DisplayObject& stage, Image& window) {
  cairo_surface_t* s = window.surface();
  auto rects = renderer.drawChanges(stage, cairo_image_surface_get_data(s), window.width(),
                                    window.height(), cairo_image_surface_get_stride(s));
  cairo_surface_mark_dirty(s);
  return rects;
}

TEST_P(BusySceneCache, KeptPicturesMatchAFreshDrawAfterEveryChange) {
  const auto [w, h] = GetParam();
  std::unique_ptr<Image> last;
  everyChange(w, h, [&, w = w, h = h](Renderer& kept, Engine& engine) -> const Image& {
    last = render(kept, engine.stage(), w, h);
    return *last;
  });
}

// The window's way: one buffer kept from draw to draw, only the changed part drawn again.
TEST_P(BusySceneCache, ChangesDrawnIntoTheLastPictureMatchAFreshDraw) {
  const auto [w, h] = GetParam();
  Image window(w, h);
  everyChange(w, h, [&](Renderer& kept, Engine& engine) -> const Image& {
    drawChanges(kept, engine.stage(), window);
    return window;
  });
}

// A budget smaller than the scene's pictures: some are kept, the rest drawn each time,
// and the picture is the same.
TEST(RendererCache, ATightBudgetHoldsAndDrawsTheSame) {
  Image window(1600, 960);
  size_t most = 0;
  everyChange(
      1600, 960,
      [&](Renderer& kept, Engine& engine) -> const Image& {
        drawChanges(kept, engine.stage(), window);
        most = std::max(most, kept.lastDrawStats().pictureBytes);
        return window;
      },
      2u << 20, kOverBudgetTolerance);
  EXPECT_GT(most, 1u << 20);  // the budget is used, not left empty
}

// Art that does not fit the budget is drawn through the region drawn again only: opaque
// art straight onto the output, translucent art from a picture of that region alone,
// however big the art is. A small move under a full budget takes little memory.
TEST(RendererCache, ArtOverTheBudgetTakesOnlyThePixelsDrawnAgain) {
  Engine engine;
  auto scene = busyScene(engine);
  Renderer renderer, fresh;
  renderer.setPictureBudget(1);  // nothing fits
  fresh.setCaching(false);
  Image window(1600, 960);
  auto same = [&](const char* what) {
    EXPECT_LE(window.maxDiff(*render(fresh, engine.stage(), 1600, 960)), kOverBudgetTolerance)
        << what;
  };
  // A window of many shapes, see-through: it needs a picture to be drawn at its opacity.
  auto glass = scene->childByName("windowA");
  glass->setAlpha(0.6);
  drawChanges(renderer, engine.stage(), window);
  EXPECT_EQ(renderer.lastDrawStats().pictureBytes, 0u);
  same("the first draw");

  // The token moved in front of the window, then a little along it.
  auto mover = scene->childByName("mover");
  const Rect pane = glass->bounds();
  mover->setPosition(pane.x + pane.width / 2, pane.y + pane.height / 2);
  drawChanges(renderer, engine.stage(), window);
  same("the token over the window");
  mover->setX(mover->x() + 7.5);
  const std::vector<PixelRect> drawn = drawChanges(renderer, engine.stage(), window);
  ASSERT_FALSE(drawn.empty());
  PixelRect around = drawn.front();
  for (const PixelRect& r : drawn) {
    const int l = std::min(around.x, r.x), t = std::min(around.y, r.y);
    around = {l, t, std::max(around.right(), r.right()) - l,
              std::max(around.bottom(), r.bottom()) - t};
  }
  const size_t whole = size_t(pane.width * 2) * size_t(pane.height * 2) * 4;
  const size_t most = size_t(around.width + 4) * size_t(around.height + 4) * 4;
  ASSERT_LT(most, whole / 4);  // the region is a small part of the window
  EXPECT_GT(renderer.lastDrawStats().onceBytes, 0u);
  EXPECT_LE(renderer.lastDrawStats().onceBytes, most);
  same("the token moved along");
}

// Art under an opaque rectangle over the whole output (a new scene's sky) cannot show:
// it is neither drawn nor kept, and comes back when the cover goes.
TEST(RendererCache, ArtUnderAnOpaqueCoverIsNeitherDrawnNorKept) {
  Engine engine;
  auto scene = busyScene(engine);
  engine.library().loadText(
      R"({"classes": {"Cover": {"shapes": [
          {"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 0, 480],
            "stops": [[0, "#204060"], [1, "#406080"]]}},
          {"ellipse": [300, 200, 200, 80], "fill": "#f0e0a0"}]}}})",
      "cover.json");
  Renderer renderer, fresh;
  fresh.setCaching(false);
  Image window(800, 480);
  auto same = [&](const char* what) {
    EXPECT_LE(window.maxDiff(*render(fresh, engine.stage())), kTolerance) << what;
  };
  drawChanges(renderer, engine.stage(), window);
  drawChanges(renderer, engine.stage(), window);
  const size_t scenePictures = renderer.lastDrawStats().pictureBytes;
  ASSERT_GT(scenePictures, 200u * 1024);

  struct Case {
    const char* what;
    double alpha;
    bool hides;
  };
  for (const Case& c :
       {Case{"a translucent cover", 0.9, false}, Case{"an opaque cover", 1, true}}) {
    auto cover = engine.create("Cover");
    cover->setAlpha(c.alpha);
    engine.stage().addChild(cover);
    drawChanges(renderer, engine.stage(), window);
    same(c.what);
    auto mover = scene->childByName("mover");
    mover->setX(mover->x() + 20);  // under the cover
    drawChanges(renderer, engine.stage(), window);
    same(c.what);
    const size_t kept = renderer.lastDrawStats().pictureBytes;
    if (c.hides) {
      EXPECT_LE(kept, size_t(800 * 480 * 4)) << c.what;  // the cover's own picture alone
    } else {
      EXPECT_GT(kept, scenePictures) << c.what;  // the scene's and the cover's
    }
    cover->removeFromParent();
    drawChanges(renderer, engine.stage(), window);
    drawChanges(renderer, engine.stage(), window);
    same("the cover gone");
    EXPECT_GE(renderer.lastDrawStats().pictureBytes, scenePictures * 9 / 10);
  }
}

// Under art that covers the output no black ground is painted: the cover alone must
// replace every pixel the window held, whether it spans the stage exactly or reaches past
// it, at a size the stage maps to in whole pixels or not, and while it moves (copied near
// where it is) and once it rests; where nothing covers, the ground is black again.
TEST(RendererCache, NothingTheWindowHeldShowsThroughACover) {
  for (const SizeCase size : {SizeCase{800, 480}, SizeCase{1000, 700}, SizeCase{1366, 768}}) {
    for (const char* rect : {"[0, 0, 800, 480]", "[-6, -4, 812, 490]"}) {
      SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", cover " +
                   rect);
      Engine engine;
      engine.library().loadText(R"({"classes": {
          "Dot": {"shapes": [{"circle": [0, 0, 30], "fill": "#e04040"}]},
          "Cover": {"shapes": [
            {"rect": )" + std::string(rect) +
                                    R"(, "fill": {"linear": [0, 0, 0, 480],
              "stops": [[0, "#204060"], [1, "#406080"]]}},
            {"ellipse": [300, 200, 200, 80], "fill": "#f0e0a0"}]}}})",
                                "cover.json");
      auto dot = engine.create("Dot");
      dot->setX(200);
      dot->setY(200);
      engine.stage().addChild(dot);
      auto cover = engine.create("Cover");
      engine.stage().addChild(cover);
      Renderer renderer, fresh;
      fresh.setCaching(false);
      Image window(size.width, size.height);
      cairo_t* cr = cairo_create(window.surface());
      cairo_set_source_rgb(cr, 1, 0, 1);  // what the window held: nothing like the game
      cairo_paint(cr);
      cairo_destroy(cr);
      auto same = [&](const char* what) {
        EXPECT_LE(window.maxDiff(*render(fresh, engine.stage(), size.width, size.height)),
                  kTolerance)
            << what;
      };
      drawChanges(renderer, engine.stage(), window);
      same("the first draw");
      dot->setX(240);  // under the cover
      drawChanges(renderer, engine.stage(), window);
      same("a move under the cover");
      if (rect[1] == '-') {
        cover->setX(cover->x() + 2.6);  // still over all of the output
        drawChanges(renderer, engine.stage(), window);
        EXPECT_EQ(window.countDiffering(0, 0, size.width, size.height, Rgba{255, 0, 255, 255}, 60),
                  size.width * size.height)
            << "the cover moving";
        drawChanges(renderer, engine.stage(), window);
        same("the cover at rest again");
      }
      cover->setAlpha(0.9);  // no longer a cover: the ground is back under it
      drawChanges(renderer, engine.stage(), window);
      same("a cover seen through");
      cover->removeFromParent();
      drawChanges(renderer, engine.stage(), window);
      same("the cover gone");
    }
  }
}

TEST(RendererCache, ASmallChangeRedrawsASmallRegion) {
  Engine engine;
  auto scene = busyScene(engine);
  Renderer renderer;
  Image window(800, 480);
  drawChanges(renderer, engine.stage(), window);  // the first: all of it
  EXPECT_EQ(renderer.lastDrawStats().redrawnPixels, 800 * 480);
  EXPECT_TRUE(drawChanges(renderer, engine.stage(), window).empty());  // nothing changed
  auto mover = scene->childByName("mover");
  const Rect before = mover->bounds();
  mover->setX(mover->x() + 7.5);
  ASSERT_FALSE(drawChanges(renderer, engine.stage(), window).empty());
  // Where the token was and where it is, with a margin for soft edges; not much more.
  const double token = (before.width + 7.5 + 6) * (before.height + 6);
  EXPECT_LT(renderer.lastDrawStats().redrawnPixels, 2 * token);
  // A draw into other pixels cannot know what they hold: all of it again.
  Image other(800, 480);
  drawChanges(renderer, engine.stage(), other);
  EXPECT_EQ(renderer.lastDrawStats().redrawnPixels, 800 * 480);
}

INSTANTIATE_TEST_SUITE_P(Renderer, BusySceneCache,
                         ::testing::Values(SizeCase{800, 480}, SizeCase{1600, 960},
                                           SizeCase{1000, 700}));

TEST(RendererCache, UnchangedPartsAreCopiedNotRedrawn) {
  Engine engine;
  auto scene = busyScene(engine);
  Renderer renderer;
  Image image(800, 480);
  renderer.draw(engine.stage(), image.surface());  // makes the pictures
  const int parts = renderer.lastDrawStats().picturesMade;
  EXPECT_GT(parts, 10);

  // Moving, the token's picture is copied to the whole pixel nearest to where it is now.
  scene->childByName("mover")->setX(140.5);
  renderer.draw(engine.stage(), image.surface());
  EXPECT_EQ(renderer.lastDrawStats().drawnAfresh, 0);
  EXPECT_EQ(renderer.lastDrawStats().picturesMoved, 1);
  EXPECT_EQ(renderer.lastDrawStats().picturesReused, parts - 1);

  // At rest, it is drawn exactly where it is, and that picture kept.
  renderer.draw(engine.stage(), image.surface());
  EXPECT_EQ(renderer.lastDrawStats().picturesMade, 1);
  EXPECT_EQ(renderer.lastDrawStats().picturesMoved, 0);
  EXPECT_EQ(renderer.lastDrawStats().picturesReused, parts - 1);
  renderer.draw(engine.stage(), image.surface());
  EXPECT_EQ(renderer.lastDrawStats().picturesMade, 0);
  EXPECT_EQ(renderer.lastDrawStats().picturesReused, parts);

  // A whole-pixel move copies the same picture elsewhere.
  scene->childByName("shelfA")->setX(scene->childByName("shelfA")->x() + 3);
  renderer.draw(engine.stage(), image.surface());
  EXPECT_EQ(renderer.lastDrawStats().drawnAfresh, 0);
  EXPECT_EQ(renderer.lastDrawStats().picturesMade, 0);
  EXPECT_EQ(renderer.lastDrawStats().picturesReused, parts);
}

TEST(RendererCache, PicturesOfRemovedObjectsAreFreed) {
  Engine engine;
  auto scene = busyScene(engine);
  Renderer renderer;
  Image image(800, 480);
  renderer.draw(engine.stage(), image.surface());
  EXPECT_GT(renderer.lastDrawStats().pictureBytes, 0u);
  scene->removeFromParent();
  renderer.draw(engine.stage(), image.surface());
  EXPECT_EQ(renderer.lastDrawStats().pictureBytes, 0u);
}

TEST(RendererCache, SwitchingOffCachingDrawsEverythingAfresh) {
  Engine engine;
  busyScene(engine);
  Renderer renderer;
  renderer.setCaching(false);
  Image image(800, 480);
  for (int i = 0; i < 2; ++i) {
    renderer.draw(engine.stage(), image.surface());
    EXPECT_EQ(renderer.lastDrawStats().picturesReused, 0);
    EXPECT_GT(renderer.lastDrawStats().drawnAfresh, 10);
  }
}

// A column of slots under a clip, as the inventory's: ten boxes 60 px apart, four in view.
const char* kColumn = R"(
  "Box": {"shapes": [{"rect": [0, 0, 80, 50], "stroke": "#202020", "width": 2,
                      "fill": {"linear": [0, 0, 80, 0], "stops": [[0, "#e04040"], [1, "#4040e0"]]}}]},
  "Column": {"clip": [0, 0, 100, 200], "children": [
    {"class": "Box", "name": "b0"}, {"class": "Box", "name": "b1"}, {"class": "Box", "name": "b2"},
    {"class": "Box", "name": "b3"}, {"class": "Box", "name": "b4"}, {"class": "Box", "name": "b5"},
    {"class": "Box", "name": "b6"}, {"class": "Box", "name": "b7"}, {"class": "Box", "name": "b8"},
    {"class": "Box", "name": "b9"}]},
  "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#f0e8d8"}],
            "children": [{"class": "Column", "name": "column", "x": 300, "y": 100}]}
)";

// Scrolling the column moves every box by a fraction of a pixel each frame: the boxes in
// view are copied from their pictures through the column's cut (a box coming into view
// is drawn once), the ones beyond the clip are not drawn at all; the pixels are near a fresh draw
// while it scrolls and match one once it rests, also when a box's art is replaced by a bigger one.
TEST(RendererCache, BoxesBeyondAClipAreNotDrawn) {
  Scene scene(kColumn);
  auto column = std::dynamic_pointer_cast<Clip>(scene.child("column"));
  ASSERT_TRUE(column);
  auto box = [&](int i) { return column->childByName("b" + std::to_string(i)); };
  Renderer kept, fresh;
  fresh.setCaching(false);
  for (const SizeCase size : {SizeCase{800, 480}, SizeCase{1600, 960}}) {
    // Offsets 0 to 43.5: box 4 comes into view at the last; no box lies within a few
    // pixels of the clip's edges.
    int wasInView = 0;
    for (int step = 0; step <= 6; ++step) {
      int inView = 0;
      for (int i = 0; i < 10; ++i) {
        const double y = 60 * i - 7.25 * step;
        box(i)->setY(y);
        inView += y + 51 > 0 && y - 1 < 200;
      }
      auto withCache = render(kept, scene.stage(), size.width, size.height);
      auto afresh = render(fresh, scene.stage(), size.width, size.height);
      const Renderer::Stats& stats = kept.lastDrawStats();
      // The ground, a plain rectangle, is drawn each time; it keeps no picture.
      const int ground = 1;
      if (step == 0) {
        // The boxes in view get their pictures at once; the column keeps none of its own.
        EXPECT_LE(withCache->maxDiff(*afresh), kTolerance) << size;
        EXPECT_EQ(stats.picturesMade, inView) << size;
        EXPECT_EQ(stats.drawnAfresh, ground + inView) << size;
      } else {
        EXPECT_LE(withCache->shareDiffering(*afresh, kMovingBy), kMovingShare)
            << size << ", step " << step;
        EXPECT_EQ(stats.picturesMoved + stats.picturesReused, wasInView)
            << size << ", step " << step;
        EXPECT_EQ(stats.drawnAfresh, ground + inView - wasInView) << size << ", step " << step;
      }
      wasInView = inView;
    }
    // At rest: exact.
    auto rested = render(kept, scene.stage(), size.width, size.height);
    auto exact = render(fresh, scene.stage(), size.width, size.height);
    EXPECT_LE(rested->maxDiff(*exact), kTolerance) << size << ", at rest";
    // Box 1's art replaced by one that reaches past its old edges.
    auto bigger = std::make_shared<std::vector<Shape>>(
        box(1)->asClip()->children().front()->asGraphic()->shapes());
    (*bigger)[0].box = Rect{-10, -10, 100, 70};
    box(1)->asClip()->children().front()->asGraphic()->setShapes(bigger);
    for (int draw = 0; draw < 2; ++draw) {
      auto withCache = render(kept, scene.stage(), size.width, size.height);
      auto afresh = render(fresh, scene.stage(), size.width, size.height);
      EXPECT_LE(withCache->maxDiff(*afresh), kTolerance) << size << ", bigger art, draw " << draw;
    }
  }
}

}  // namespace
}  // namespace pv::testing
