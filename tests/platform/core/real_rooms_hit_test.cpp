// The hit test's kept boxes only skip work: over every room of the real play screen it
// finds the same leaf as a plain walk that tests every outline.

#include <random>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/shape_geometry.h"

namespace pv {
namespace {

// The hit test without any kept box: every visible shape's outline is tested.
const DisplayObject* plainLeafAt(const DisplayObject& o, const Matrix& toLocal, Point p) {
  if (!o.visible()) return nullptr;
  const Point local = toLocal.apply(p);
  if (o.clipRect() && !o.clipRect()->contains(local)) return nullptr;
  if (const Graphic* g = const_cast<DisplayObject&>(o).asGraphic()) {
    for (const Shape& s : g->shapes())
      if (shapeContains(s, local)) return &o;
    return nullptr;
  }
  const auto& kids = o.children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    const Matrix m = (*it)->localMatrix();
    if (!m.invertible()) continue;
    if (const DisplayObject* hit = plainLeafAt(**it, m.inverse() * toLocal, p)) return hit;
  }
  return nullptr;
}

void collectLeaves(const DisplayObject& o, std::vector<const Graphic*>& out) {
  if (const Graphic* g = const_cast<DisplayObject&>(o).asGraphic()) out.push_back(g);
  for (const auto& c : o.children()) collectLeaves(*c, out);
}

// Random points, and the corners of random shapes' boxes: on a rectangle's outline,
// where a box that is a hair too small would lose the hit.
std::vector<Point> probes(const DisplayObject& stage, std::mt19937& random) {
  std::uniform_real_distribution<double> x(0, Stage::kWidth), y(0, Stage::kHeight);
  std::vector<Point> out;
  for (int i = 0; i < 150; ++i) out.push_back({x(random), y(random)});
  std::vector<const Graphic*> leaves;
  collectLeaves(stage, leaves);
  for (int i = 0; i < 40 && !leaves.empty(); ++i) {
    const Graphic* g = leaves[random() % leaves.size()];
    if (g->shapes().empty()) continue;
    const Shape& s = g->shapes()[random() % g->shapes().size()];
    const Rect r = s.kind == Shape::Kind::Rect ? s.box : shapeBounds(s);
    const Matrix toStage = g->globalMatrix();
    for (Point corner : {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.x, r.bottom()},
                         Point{r.right(), r.bottom()}})
      out.push_back(toStage.apply(corner));
  }
  return out;
}

TEST(RealRoomsHitTest, KeptBoxesFindWhatThePlainWalkFinds) {
  Engine engine;
  engine.library().loadFolder(PLUMVALE_CONTENT_DIR "/library");
  auto play = engine.create("game_41");
  play->stop();
  engine.stage().addChild(play);
  ASSERT_FALSE(play->clipClass().labels.empty());
  std::mt19937 random(41);
  int hits = 0;
  for (const auto& [label, frame] : play->clipClass().labels) {
    play->gotoAndStop(frame);
    for (const Point p : probes(engine.stage(), random)) {
      const DisplayObject* plain = plainLeafAt(engine.stage(), Matrix{}, p);
      ASSERT_EQ(engine.input().leafAt(p), plain) << label << " at " << p.x << ", " << p.y;
      hits += plain != nullptr;
    }
  }
  EXPECT_GT(hits, 0);  // the rooms are drawn: the points found art
}

}  // namespace
}  // namespace pv
