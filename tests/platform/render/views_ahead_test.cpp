// A view that is not on the screen yet (another frame of a clip) has its art's pictures
// made ahead from the library: once it shows, its leaves take them instead of drawing,
// its pixels are those of a fresh draw, and the spares stay within the picture budget.
// The pictures of a view left stay as spares while its art is wanted (the way back).

#include <gtest/gtest.h>

#include <string>

#include "platform/render/view_art.h"
#include "render_fixture.h"

namespace pv::testing {
namespace {

constexpr int kTolerance = 3;

// Two rooms as frames of one clip: each its own ground and a badge; "Wall" in both.
const std::string kRooms = std::string(kBadgeClass) + R"(,
  "Ground1": {"shapes": [{"ellipse": [0, 0, 800, 480], "fill": "#406080"}]},
  "Ground2": {"shapes": [{"ellipse": [0, 0, 800, 480], "fill": "#806040"}]},
  "Wall": {"shapes": [{"path": "M 0 0 L 200 40 L 180 300 Z", "fill": "#a0a0a0"}]},
  "Faded": {"shapes": [{"path": "M 0 0 L 90 10 L 40 90 Z", "fill": "#ff0000"}]},
  "Scene": {"frames": 2, "layers": [
    {"name": "ground", "keys": [{"at": 1, "place": {"class": "Ground1"}},
                                {"at": 2, "place": {"class": "Ground2"}}]},
    {"name": "wall", "keys": [{"at": 1, "place": {"class": "Wall", "x": 10, "y": 10}}]},
    {"name": "badge", "keys": [{"at": 1, "place": {"class": "Badge", "name": "b1", "x": 300, "y": 200}},
                               {"at": 2, "place": {"class": "Badge", "name": "b2", "x": 510.5, "y": 120.25,
                                                   "rotation": 20}}]},
    {"name": "faded", "keys": [{"at": 2, "place": {"class": "Faded", "x": 600, "y": 300,
                                                   "alpha": 0.5}}]}]}
)";

class ViewsAhead : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ViewsAhead, AViewShownAfterItsArtWasMadeAheadOnlyCopiesPictures) {
  const SizeCase size = GetParam();
  Scene scene(kRooms);
  scene.clip().stop();
  Renderer renderer;
  Window window(renderer, size);
  window.draw(scene.stage());

  // The wall stays on the stage: only the new ground and the badge turned are made.
  renderer.planAhead(viewArt(scene.engine().library(), scene.clip(), 2, size.width, size.height),
                     size.width, size.height);
  int steps = 0;
  while (renderer.prepareAhead(size.width, size.height)) ++steps;
  EXPECT_GE(steps, 3);  // ground, wall, badge; the faded art is a group's, not planned
  EXPECT_EQ(renderer.spareCount(size.width, size.height), 2u);
  EXPECT_FALSE(renderer.prepareAhead(size.width, size.height));

  scene.clip().gotoAndStop(2);
  window.draw(scene.stage());
  const Renderer::Stats& stats = renderer.lastDrawStats();
  EXPECT_EQ(stats.picturesReady, 2);
  // Pictures taken count among those the draw keeps; made afresh: the faded group only.
  EXPECT_EQ(stats.picturesMade - stats.picturesReady, 1);
  EXPECT_EQ(renderer.spareCount(size.width, size.height), 0u);

  Renderer fresh;
  fresh.setCaching(false);
  const auto want = render(fresh, scene.stage(), size.width, size.height);
  EXPECT_LE(window.image().maxDiff(*want), kTolerance);
}

TEST_P(ViewsAhead, TheViewLeftKeepsItsPicturesWhileWantedAndSparesKeepToTheBudget) {
  const SizeCase size = GetParam();
  Scene scene(kRooms);
  scene.clip().stop();
  Renderer renderer;
  Window window(renderer, size);
  window.draw(scene.stage());
  // Wanted: the view shown now (for the way back).
  renderer.planAhead(viewArt(scene.engine().library(), scene.clip(), 1, size.width, size.height),
                     size.width, size.height);
  while (renderer.prepareAhead(size.width, size.height)) {
  }
  EXPECT_EQ(renderer.spareCount(size.width, size.height), 0u) << "all of it is on the stage";
  scene.clip().gotoAndStop(2);
  window.draw(scene.stage());
  // Frame 1's ground and badge left the stage and stayed; the wall is still shown.
  EXPECT_EQ(renderer.spareCount(size.width, size.height), 2u);
  scene.clip().gotoAndStop(1);
  window.draw(scene.stage());
  EXPECT_EQ(renderer.lastDrawStats().picturesReady, 2);
  Renderer fresh;
  fresh.setCaching(false);
  EXPECT_LE(window.image().maxDiff(*render(fresh, scene.stage(), size.width, size.height)),
            kTolerance);

  // A budget that holds the screen's pictures and little more: no spare passes it.
  Renderer tight;
  const size_t budget = renderer.lastDrawStats().pictureBytes + 1024;
  tight.setPictureBudget(budget);
  Window small(tight, size);
  small.draw(scene.stage());
  tight.planAhead(viewArt(scene.engine().library(), scene.clip(), 2, size.width, size.height),
                  size.width, size.height);
  while (tight.prepareAhead(size.width, size.height)) {
  }
  EXPECT_LT(tight.spareCount(size.width, size.height), 2u);
  scene.clip().gotoAndStop(2);
  small.draw(scene.stage());
  EXPECT_LE(tight.lastDrawStats().pictureBytes, budget);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewsAhead,
                         ::testing::Values(SizeCase{800, 480}, SizeCase{1920, 1080}));

}  // namespace
}  // namespace pv::testing
