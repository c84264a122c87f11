// Rules of frame entry: reconcile children, run the clip's script, then the frame-1
// scripts of the children made for the frame.

#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

class TimelineTest : public EngineFixture {
 protected:
  void SetUp() override {
    load(R"({
      "Parent": { "frames": 4, "labels": {"two": 2, "four": 4},
        "layers": [
          { "keys": [ {"at": 1, "place": {"class": "Kid", "name": "a"}} ] },
          { "keys": [ {"at": 1, "place": {"class": "Kid", "name": "b"}}, {"at": 3} ] },
          { "keys": [ {"at": 2, "place": {"class": "Kid", "name": "c"}} ] }
        ] },
      "Kid": { "frames": 3 }
    })");
  }
};

TEST_F(TimelineTest, ScriptsRunParentFirstThenNewChildrenInDrawingOrder) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  script("Parent", 2);
  script("Kid", 1, [](Clip& k) { k.stop(); });
  auto p = show("Parent");
  EXPECT_THAT(log, ElementsAre("Parent:1", "a:1", "b:1"));
  log.clear();
  p->gotoAndStop(2);
  // Only c is new on frame 2; a and b continue and do not start again.
  EXPECT_THAT(log, ElementsAre("Parent:2", "c:1"));
}

TEST_F(TimelineTest, ChildrenAreThereByNameWhenTheParentScriptRuns) {
  std::vector<bool> seen;
  script("Parent", 1, [&](Clip& p) {
    p.stop();
    seen = {p.childByName("a") != nullptr, p.childByName("b") != nullptr,
            p.childByName("c") != nullptr};
  });
  show("Parent");
  EXPECT_THAT(seen, ElementsAre(true, true, false));
}

TEST_F(TimelineTest, ChildMovedByParentScriptSkipsItsOwnFrameOneScript) {
  script("Parent", 1, [](Clip& p) {
    p.stop();
    p.child("a")->gotoAndStop(3);
  });
  script("Kid", 1);
  script("Kid", 3);
  show("Parent");
  EXPECT_THAT(log, ElementsAre("Parent:1", "a:3", "b:1"));
}

TEST_F(TimelineTest, JumpToTheCurrentFrameDoesNothing) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  script("Parent", 2);
  auto p = show("Parent");
  p->gotoAndStop(2);
  auto c = p->child("c");
  log.clear();
  p->gotoAndStop(2);
  p->gotoAndStop("two");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(p->child("c"), c);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(TimelineTest, PlayingWrapsAfterTheLastFrameAndRunsFrameOneAgain) {
  script("Parent", 1);
  script("Parent", 4);
  auto p = show("Parent");
  std::vector<int> frames;
  for (int i = 0; i < 5; ++i) {
    engine.runFrames(1);
    frames.push_back(p->currentFrame());
  }
  EXPECT_THAT(frames, ElementsAre(2, 3, 4, 1, 2));
  EXPECT_THAT(log, ElementsAre("Parent:1", "Parent:4", "Parent:1"));
}

TEST_F(TimelineTest, ChildrenPersistAcrossTheirSpanAndEndWithIt) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  auto p = show("Parent");
  auto a = p->child("a");
  auto b = p->child("b");
  a->setX(42);  // a script's change survives while the span goes on
  p->gotoAndStop(2);
  EXPECT_EQ(p->child("a"), a);
  EXPECT_EQ(p->child("b"), b);
  EXPECT_EQ(a->x(), 42);
  p->gotoAndStop(3);
  EXPECT_EQ(p->child("b"), nullptr);  // b's span ended at its empty key
  EXPECT_EQ(b->parent(), nullptr);
  p->gotoAndStop(1);
  EXPECT_EQ(p->child("a"), a);
  EXPECT_NE(p->child("b"), b);  // a new run of b: a new object at its frame 1
  EXPECT_EQ(p->child("c"), nullptr);
}

TEST_F(TimelineTest, DrawingOrderFollowsLayersAndCodeChildrenStayOnTop) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  auto p = show("Parent");
  auto extra = engine.create("Kid");
  extra->setName("extra");
  p->addChild(extra);
  p->gotoAndStop(2);  // c arrives in the top layer, below the code-added child
  std::vector<std::string> order;
  for (auto& k : p->children()) order.push_back(k->name());
  EXPECT_THAT(order, ElementsAre("a", "b", "c", "extra"));
}

TEST_F(TimelineTest, JumpInsideAFrameScriptCompletesAndTheOuterEntryStops) {
  // Frame 2's script jumps on to 4: frame 4's script runs inside it, and the children
  // that frame 2 made start once, after frame 4's script.
  script("Parent", 1, [](Clip& p) { p.stop(); });
  script("Parent", 2, [](Clip& p) { p.gotoAndStop("four"); });
  script("Parent", 4);
  script("Kid", 1, [](Clip& k) { k.stop(); });
  auto p = show("Parent");
  log.clear();
  p->gotoAndStop(2);
  EXPECT_THAT(log, ElementsAre("Parent:2", "Parent:4", "c:1"));
  EXPECT_EQ(p->currentFrame(), 4);
}

TEST_F(TimelineTest, ClipsMadeDuringAFrameStartMovingOnTheNextOne) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  script("Parent", 2, [this](Clip& p) {
    auto late = engine.create("Kid");
    late->setName("late");
    p.addChild(late);
  });
  auto p = show("Parent");
  p->play();
  engine.runFrames(1);
  auto late = p->child("late");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->currentFrame(), 1);
  engine.runFrames(1);
  EXPECT_EQ(late->currentFrame(), 2);
}

TEST_F(TimelineTest, RemovedClipHeldByACallbackIsSafe) {
  script("Parent", 1, [](Clip& p) { p.stop(); });
  auto p = show("Parent");
  std::weak_ptr<Clip> weakA = p->child("a");
  int fired = 0;
  engine.timers().after(10, [&, a = p->child("a")] {
    ++fired;
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FALSE(a->onStage());
    a->gotoAndStop(2);  // still a working object
    EXPECT_EQ(a->currentFrame(), 2);
  });
  p->removeFromParent();
  p->removeChild(p->child("a").get());
  p.reset();
  engine.advanceBy(20);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(weakA.expired());  // freed once the timer let go of it
}

TEST(TimelineTween, KeyTweenInterpolatesBetweenKeys) {
  Engine engine;
  engine.library().loadText(R"({"classes": {
    "Door": {"frames": 5, "layers": [ {"keys": [
      {"at": 1, "place": {"class": "Leaf", "name": "leaf", "x": 0, "scaleX": 1}, "tween": true},
      {"at": 5, "place": {"class": "Leaf", "name": "leaf", "x": 100, "scaleX": 0.2}} ]} ]},
    "Leaf": {} }})",
                            "t.json");
  auto door = engine.create("Door");
  engine.stage().addChild(door);
  auto leaf = door->child("leaf");
  std::vector<double> xs;
  for (int i = 0; i < 4; ++i) {
    engine.runFrames(1);
    xs.push_back(door->child("leaf")->x());
  }
  EXPECT_THAT(xs, ElementsAre(25, 50, 75, 100));
  EXPECT_EQ(door->child("leaf"), leaf);  // one object for the whole run
  EXPECT_DOUBLE_EQ(leaf->scaleX(), 0.2);
}

// On its way between keys a child rests, as far as anyone can tell, at the next key; held
// at a key, it is not moving.
TEST(TimelineTween, TweenedChildRestsAtTheNextKey) {
  Engine engine;
  engine.library().loadText(R"({"classes": {
    "Door": {"frames": 9, "layers": [ {"keys": [
      {"at": 1, "place": {"class": "Leaf", "name": "leaf", "x": 0}, "tween": true},
      {"at": 5, "place": {"class": "Leaf", "name": "leaf", "x": 100, "scaleX": 0.5}},
      {"at": 7, "place": {"class": "Leaf", "name": "leaf", "x": 40}} ]} ]},
    "Leaf": {} }})",
                            "t.json");
  auto door = engine.create("Door");
  engine.stage().addChild(door);
  auto leaf = door->child("leaf");
  engine.runFrames(1);  // frame 2, on the way to frame 5's key
  ASSERT_TRUE(leaf->restingMatrix());
  EXPECT_EQ(*leaf->restingMatrix(), Matrix::fromTransform(100, 0, 0.5, 1, 0));
  engine.runFrames(3);  // frame 5: held
  EXPECT_FALSE(leaf->restingMatrix());
  engine.runFrames(2);  // frame 7: held again
  EXPECT_DOUBLE_EQ(leaf->x(), 40);
  EXPECT_FALSE(leaf->restingMatrix());
}

}  // namespace
}  // namespace pv::testing
