// The window paints big new art straight onto its buffer as a view changes and has its
// picture made once the screen is still: the change costs no picture, the pixels are a
// fresh draw's, and afterwards the art is copied from its picture like any other.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/view_art.h"
#include "render_fixture.h"

namespace pv::testing {
namespace {

constexpr int kTolerance = 3;
const SizeCase kFullHd{1920, 1080};

// A room's walls and floor (big and opaque), a badge on them (small), shown as the clip's
// frame 2.
const std::string kRoom = std::string(kBadgeClass) + R"(,
  "Walls": {"shapes": [
    {"rect": [0, 0, 800, 344], "fill": {"linear": [0, 0, 0, 344],
      "stops": [[0.0, "#efd0dc"], [1.0, "#d3a2b8"]]}},
    {"line": [0, 64, 800, 64], "stroke": "#4a2a14", "width": 2}]},
  "Floor": {"shapes": [{"rect": [0, 344, 800, 136], "fill": {"linear": [0, 344, 800, 480],
      "stops": [[0.0, "#8a6a4a"], [1.0, "#5a3a2a"]]}}]},
  "Scene": {"frames": 2, "layers": [
    {"name": "walls", "keys": [{"at": 2, "place": {"class": "Walls"}}]},
    {"name": "floor", "keys": [{"at": 2, "place": {"class": "Floor"}}]},
    {"name": "badge", "keys": [{"at": 2, "place": {"class": "Badge", "name": "badge",
                                                   "x": 300, "y": 200}}]}]}
)";

std::unique_ptr<Image> fresh(Scene& scene) {
  Renderer reference;
  reference.setCaching(false);
  return render(reference, scene.stage(), kFullHd.width, kFullHd.height);
}

TEST(StraightFirst, BigNewArtIsPaintedStraightAndPicturedOnceTheScreenIsStill) {
  Scene scene(kRoom);
  scene.clip().stop();
  Renderer renderer;
  renderer.setStraightFirst(true);
  Window window(renderer, kFullHd);
  window.draw(scene.stage());

  scene.clip().gotoAndStop(2);  // the view changes
  window.draw(scene.stage());
  EXPECT_EQ(renderer.lastDrawStats().picturesMade, 1) << "the badge's, not the walls' or floor's";
  EXPECT_LE(window.image().maxDiff(*fresh(scene)), kTolerance);

  // The still screen: the walls' and the floor's pictures, one a call, then nothing more.
  for (const int made : {1, 1, 0})
    EXPECT_EQ(renderer.prepare(scene.stage(), kFullHd.width, kFullHd.height, 1), made);

  // A change over the walls copies their picture.
  redrawBadge(*scene.child("badge"));
  window.draw(scene.stage());
  EXPECT_EQ(renderer.lastDrawStats().picturesMade, 0);
  EXPECT_GE(renderer.lastDrawStats().picturesReused, 1);  // the walls, under the badge
  EXPECT_LE(window.image().maxDiff(*fresh(scene)), kTolerance);
}

TEST(StraightFirst, IsOnlyForBigArtWithNoPictureReadyAndOffUnlessAsked) {
  struct Case {
    const char* what;
    bool straightFirst;
    bool madeAhead;  // the view's art made ahead from the library (its spares)
    int made;        // pictures the change of view makes or takes
    int ready;       // of them, spares taken
  };
  for (const Case& c : {Case{"off: a new object gets its picture at once", false, false, 3, 0},
                        Case{"a spare made ahead is taken, not painted", true, true, 3, 3}}) {
    SCOPED_TRACE(c.what);
    Scene scene(kRoom);
    scene.clip().stop();
    Renderer renderer;
    renderer.setStraightFirst(c.straightFirst);
    Window window(renderer, kFullHd);
    window.draw(scene.stage());
    if (c.madeAhead) {
      renderer.planAhead(
          viewArt(scene.engine().library(), scene.clip(), 2, kFullHd.width, kFullHd.height),
          kFullHd.width, kFullHd.height);
      while (renderer.prepareAhead(kFullHd.width, kFullHd.height)) {
      }
    }
    scene.clip().gotoAndStop(2);
    window.draw(scene.stage());
    EXPECT_EQ(renderer.lastDrawStats().picturesMade, c.made);
    EXPECT_EQ(renderer.lastDrawStats().picturesReady, c.ready);
    EXPECT_LE(window.image().maxDiff(*fresh(scene)), kTolerance);
  }
}

}  // namespace
}  // namespace pv::testing
