// Between frames the window has the next frame's pictures made ahead, so the frame itself
// only copies them: what is made ahead is what the draw would have made, no more, and
// the frame's pixels are the same.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace pv::testing {
namespace {

constexpr int kTolerance = 3;

const std::string kScene = std::string(kBadgeClass) + R"(,
  "Cover": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#102030"}]},
  "Label": {"shapes": [{"rrect": [0, 0, 220, 60, 12], "fill": "#f0e0c0", "stroke": "#402010", "width": 3},
                       {"text": "BREAD", "box": [10, 8, 200, 44], "size": 30, "color": "#402010"},
                       {"rect": [180, 40, 30, 12], "fill": "#c04020"}]},
  "Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": {"linear": [0, 0, 800, 480],
      "stops": [[0, "#204030"], [1, "#d0c090"]]}}],
    "children": [{"class": "Badge", "name": "badge", "x": 300, "y": 200, "visible": false},
                 {"class": "Badge", "name": "other", "x": 600, "y": 120, "visible": false},
                 {"class": "Label", "name": "label", "x": 120, "y": 320, "visible": false},
                 {"class": "Cover", "name": "cover", "visible": false}]}
)";

struct Frame {
  std::function<void(Scene&)> change;  // what the frame's logic does
  int ahead;                           // pictures made ahead of it; -1: any
  int afresh = 0;                      // art the frame itself draws (plain rectangles)
  int moved = -1;                      // pictures the frame copies near the art; -1: any
};

struct Case {
  const char* what;
  std::vector<Frame> frames;
};

void show(Scene& scene) {
  scene.child("badge")->setVisible(true);
}

TEST(PicturesMadeAhead, AreThoseTheFrameWouldMake) {
  const std::vector<Case> cases = {
      {"art new on the stage", {{show, 1}}},
      {"several pieces new at once: painted side by side",
       {{[](Scene& s) {
           show(s);
           s.child("other")->setVisible(true);
         },
         2}}},
      {"a label among them: its text, and what lies over it, painted after the others",
       {{[](Scene& s) {
           show(s);
           s.child("label")->setVisible(true);
         },
         2}}},
      {"new art under an opaque cover",
       {{[](Scene& s) {
           s.child("cover")->setVisible(true);
           show(s);
         },
         0, 1}}},
      {"art shown on its way to where a tween leaves it: made there",
       {{[](Scene& s) {
           show(s);
           s.engine().tweens().to(s.child("badge"), 300, TweenTarget().toX(457.3).toY(251.6));
         },
         1},
        {[](Scene& s) { s.engine().runFrames(5); }, 0},
        {[](Scene& s) { s.engine().runFrames(10); }, 0}}},
      // Moved with its look unchanged, art is copied near where it is (shifted by whole
      // pixels); turned, the copy would be filtered: small art is made ahead where it is.
      {"art moved a fraction of a pixel",
       {{show, 1}, {[](Scene& s) { s.child("badge")->setX(300.4); }, 0, 0, 1}}},
      {"small art turned",
       {{show, 1}, {[](Scene& s) { s.child("badge")->setRotation(35); }, 1, 0, 0}}},
      // Art that changed, which the frame would draw afresh, is made ahead too; held
      // still after, its picture serves.
      {"art redrawn, then held still",
       {{show, 1}, {[](Scene& s) { redrawBadge(*s.child("badge")); }, 1}, {nullptr, 0}}},
  };
  for (const Case& c : cases)
    for (const SizeCase size : {SizeCase{800, 480}, SizeCase{1200, 720}}) {
      Scene scene(kScene);
      Renderer kept, fresh;
      fresh.setCaching(false);
      Window window(kept, size);
      window.draw(scene.stage());
      for (size_t i = 0; i < c.frames.size(); ++i) {
        const Frame& frame = c.frames[i];
        if (frame.change) frame.change(scene);
        const int ahead = window.prepare(scene.stage());
        if (frame.ahead >= 0) {
          EXPECT_EQ(ahead, frame.ahead) << c.what << ", frame " << i << ", " << size;
        }
        window.draw(scene.stage());
        EXPECT_EQ(kept.lastDrawStats().picturesMade, 0)
            << c.what << ", frame " << i << ", " << size;
        EXPECT_EQ(kept.lastDrawStats().drawnAfresh, frame.afresh)
            << c.what << ", frame " << i << ", " << size;
        if (frame.moved >= 0) {
          EXPECT_EQ(kept.lastDrawStats().picturesMoved, frame.moved)
              << c.what << ", frame " << i << ", " << size;
        }
        auto afresh = render(fresh, scene.stage(), size.width, size.height);
        EXPECT_LT(window.image().shareDiffering(*afresh, kTolerance), 0.01)
            << c.what << ", frame " << i << ", " << size;
      }
      // Whatever moved is drawn exactly once it rests.
      window.prepare(scene.stage());
      window.draw(scene.stage());
      EXPECT_LE(window.image().maxDiff(*render(fresh, scene.stage(), size.width, size.height)),
                kTolerance)
          << c.what << ", " << size << ", at rest";
    }
}

// Made ahead within the budget, a picture takes the place of one the last frame showed
// and the next one no longer does (a thing taken away as another appears).
TEST(PicturesMadeAhead, TakeThePlaceOfWhatGoes) {
  Scene scene(kScene);
  Renderer kept;
  Window window(kept, {800, 480});
  show(scene);
  window.draw(scene.stage());
  window.draw(scene.stage());
  const size_t shown = kept.lastDrawStats().pictureBytes;
  kept.setPictureBudget(shown + 4096);  // no room for a second badge beside the first
  scene.child("badge")->setVisible(false);
  scene.child("other")->setVisible(true);
  EXPECT_EQ(window.prepare(scene.stage()), 1);
  window.draw(scene.stage());
  EXPECT_EQ(kept.lastDrawStats().picturesMade, 0);
  EXPECT_EQ(kept.lastDrawStats().pictureBytes, shown);  // the same size of picture, in its place
}

}  // namespace
}  // namespace pv::testing
