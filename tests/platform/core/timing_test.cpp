// Timers, tweens and the loop order on the virtual clock.

#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

TEST(Timers, DueOrderWithTiesInCreationOrder) {
  Engine engine;
  std::vector<std::string> ran;
  engine.timers().after(20, [&] { ran.push_back("b20"); });
  engine.timers().after(10, [&] { ran.push_back("a10"); });
  engine.timers().after(20, [&] { ran.push_back("c20"); });
  const TimerId rep = engine.timers().every(10, [&] { ran.push_back("r"); });
  engine.advanceBy(30);
  EXPECT_THAT(ran, ElementsAre("a10", "r", "b20", "c20", "r", "r"));
  engine.timers().cancel(rep);
  ran.clear();
  engine.advanceBy(100);
  EXPECT_TRUE(ran.empty());
}

TEST(Timers, EachRunsAtItsOwnTimeAndHandlersCanAddAndCancel) {
  Engine engine;
  std::vector<int64_t> at;
  TimerId later = 0;
  engine.timers().after(5, [&] {
    at.push_back(engine.clock().nowMs());
    engine.timers().after(5, [&] { at.push_back(engine.clock().nowMs()); });
    engine.timers().cancel(later);
  });
  later = engine.timers().after(8, [&] { at.push_back(-1); });
  engine.advanceBy(50);
  EXPECT_THAT(at, ElementsAre(5, 10));
}

TEST(Timers, RepeatingTimerCancelledFromItsOwnHandler) {
  Engine engine;
  int count = 0;
  TimerId id = 0;
  id = engine.timers().every(1000, [&] {
    if (++count == 3) engine.timers().cancel(id);
  });
  engine.advanceBy(10000);
  EXPECT_EQ(count, 3);
}

TEST(Loop, TimersDueAtAFrameRunBeforeTheFrame) {
  Engine engine;
  engine.library().loadText(R"({"classes": {"Ticker": {"frames": 10}}})", "t.json");
  auto clip = engine.create("Ticker");
  engine.stage().addChild(clip);
  int frameSeenByTimer = 0;
  engine.timers().after(100, [&] { frameSeenByTimer = clip->currentFrame(); });
  engine.advanceBy(100);  // frame 3 is due at 100 ms, as is the timer
  EXPECT_EQ(frameSeenByTimer, 3);
  EXPECT_EQ(clip->currentFrame(), 4);
}

// The window sleeps through content frames only while they could change nothing.
TEST(Loop, FramesAreIdleOnlyWhenNothingPlaysOrTweens) {
  struct Case {
    const char* what;
    std::function<void(Engine&, Clip& ticker, Clip& still)> setup;
    bool idle;
  };
  const std::vector<Case> cases = {
      {"every clip stopped", nullptr, true},
      {"a clip plays through its frames", [](Engine&, Clip& t, Clip&) { t.play(); }, false},
      {"a playing clip of one frame never changes", [](Engine&, Clip&, Clip& s) { s.play(); },
       true},
      {"a hidden clip still plays",
       [](Engine&, Clip& t, Clip&) {
         t.play();
         t.setVisible(false);
       },
       false},
      {"a playing clip off the stage does not move",
       [](Engine&, Clip& t, Clip&) {
         t.play();
         t.removeFromParent();
       },
       true},
      {"a playing clip deep inside a stopped one",
       [](Engine&, Clip& t, Clip& s) {
         s.addChild(t.shared_from_this());
         t.play();
       },
       false},
      {"a tween runs",
       [](Engine& e, Clip&, Clip& s) {
         e.tweens().to(s.shared_from_this(), 500, TweenTarget().toX(10));
       },
       false},
  };
  for (const Case& c : cases) {
    Engine engine;
    engine.library().loadText(R"({"classes": {"Ticker": {"frames": 10}, "Still": {}}})", "t.json");
    auto ticker = engine.create("Ticker"), still = engine.create("Still");
    engine.stage().addChild(ticker);
    engine.stage().addChild(still);
    ticker->stop();
    still->stop();
    if (c.setup) c.setup(engine, *ticker, *still);
    EXPECT_EQ(engine.framesIdle(), c.idle) << c.what;
  }
}

// A clock the test sets, standing for the real one.
class SetClock : public Clock {
 public:
  int64_t nowUs() const override { return now; }
  int64_t now = 0;
};

TEST(Loop, FramesPassedOverWhileIdleKeepTheBeat) {
  SetClock clock;
  Engine engine(clock, nullptr);
  clock.now = 10'010'000;  // ten seconds asleep, mid-beat
  engine.skipIdleFrames();
  const int64_t next = engine.nextDueUs();
  EXPECT_GT(next, clock.now);  // not due at once
  EXPECT_LE(next, clock.now + 1'000'000 / Engine::kFramesPerSecond);
  EXPECT_EQ(next, 301 * 1'000'000 / Engine::kFramesPerSecond);  // on the 30-a-second beat
}

// While something moves, the window runs each frame as soon as the one before it is up,
// and shows it on its beat: never more than one frame ahead of the clock.
TEST(Loop, AFrameRunAheadIsShownOnItsBeat) {
  SetClock clock;
  Engine engine(clock, nullptr);
  engine.library().loadText(R"({"classes": {"Ticker": {"frames": 10}}})", "t.json");
  auto clip = engine.create("Ticker");
  engine.stage().addChild(clip);
  constexpr int64_t kBeat = 1'000'000 / Engine::kFramesPerSecond;
  clock.now = 5'000;
  EXPECT_EQ(engine.runFrameAhead(), kBeat);  // frame 1, due on the first beat
  EXPECT_EQ(clip->currentFrame(), 2);
  clock.now = 20'000;  // still waiting for that beat: nothing more runs
  EXPECT_EQ(engine.runFrameAhead(), kBeat);
  engine.runDue();
  EXPECT_EQ(clip->currentFrame(), 2);

  // Shown. A timer due before the next frame runs first: that frame waits for its beat.
  clock.now = kBeat;
  int frameSeenByTimer = 0;
  engine.timers().after(10, [&] { frameSeenByTimer = clip->currentFrame(); });
  EXPECT_EQ(engine.runFrameAhead(), -1);
  clock.now += 10'000;
  engine.runDue();
  EXPECT_EQ(frameSeenByTimer, 2);
  EXPECT_EQ(engine.runFrameAhead(), 2 * kBeat);  // then it runs ahead again
  EXPECT_EQ(clip->currentFrame(), 3);

  clock.now = 10 * kBeat;  // fallen behind: it runs at once, due now or before
  EXPECT_LE(engine.runFrameAhead(), clock.now);
  EXPECT_EQ(clip->currentFrame(), 4);
}

// Run ahead, a frame runs at its beat as far as it can tell: its tweens are sampled there,
// and the clock reads true again after it.
TEST(Loop, AFrameRunAheadSamplesTweensAtItsBeat) {
  SetClock clock;
  Engine engine(clock, nullptr);
  auto obj = std::make_shared<DisplayObject>();
  engine.stage().addChild(obj);
  engine.tweens().to(obj, 100, TweenTarget().toX(100), Ease::Linear);
  clock.now = 2'000;
  engine.runFrameAhead();  // frame 1, due at 33,333 µs
  EXPECT_NEAR(obj->x(), 33.333, 0.01);
  EXPECT_EQ(engine.clock().nowUs(), 2'000);
}

class TweenTest : public ::testing::Test {
 protected:
  Engine engine;
  std::shared_ptr<DisplayObject> obj = std::make_shared<DisplayObject>();
  void SetUp() override { engine.stage().addChild(obj); }
};

TEST_F(TweenTest, MovesOverItsDurationAndCompletesWithItsArguments) {
  std::string done;
  auto finish = [&](const std::string& with) { done = with; };
  engine.tweens().to(obj, 300, TweenTarget().toX(90).visibleAtEnd(false), Ease::Linear,
                     [finish] { finish("item 12"); });
  engine.advanceBy(100);
  EXPECT_NEAR(obj->x(), 30, 0.01);
  EXPECT_TRUE(obj->visible());
  EXPECT_EQ(done, "");
  engine.advanceBy(250);
  EXPECT_DOUBLE_EQ(obj->x(), 90);
  EXPECT_FALSE(obj->visible());
  EXPECT_EQ(done, "item 12");
}

TEST_F(TweenTest, ZeroLengthAppliesAndCompletesAtOnce) {
  bool done = false;
  engine.tweens().to(obj, 0, TweenTarget().toScale(0), Ease::BackOut, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(obj->scaleX(), 0);
  EXPECT_FALSE(engine.tweens().busy());
}

TEST_F(TweenTest, NewTweenTakesOverTheNamedProperties) {
  std::vector<std::string> completed;
  engine.tweens().to(obj, 1000, TweenTarget().toX(100).toY(100), Ease::Linear,
                     [&] { completed.push_back("xy"); });
  engine.tweens().to(obj, 1000, TweenTarget().toX(200), Ease::Linear,
                     [&] { completed.push_back("x"); });
  engine.tweens().to(obj, 500, TweenTarget().toY(-50), Ease::Linear,
                     [&] { completed.push_back("y"); });
  // The first tween lost both its properties: dropped without its completion.
  engine.advanceBy(1100);
  EXPECT_THAT(completed, ElementsAre("y", "x"));
  EXPECT_DOUBLE_EQ(obj->x(), 200);
  EXPECT_DOUBLE_EQ(obj->y(), -50);
}

// While it tweens, an object knows where its tweens will leave it: each property at the
// end of the tween that owns it, the others as they are; nothing once they are done.
TEST_F(TweenTest, RestingMatrixIsWhereTheRunningTweensEnd) {
  auto restAt = [&](double x, double y, double scale, double rotation) {
    return Matrix::fromTransform(x, y, scale, scale, rotation);
  };
  obj->setPosition(10, 20);
  EXPECT_FALSE(obj->restingMatrix());
  engine.tweens().to(obj, 1000, TweenTarget().toX(100).toScale(2));
  ASSERT_TRUE(obj->restingMatrix());
  EXPECT_EQ(*obj->restingMatrix(), restAt(100, 20, 2, 0));
  engine.tweens().to(obj, 300, TweenTarget().toY(-40).toRotation(90));
  EXPECT_EQ(*obj->restingMatrix(), restAt(100, -40, 2, 90));
  // The second ends first: the first still runs, and the rest is where both leave it.
  engine.advanceBy(400);
  ASSERT_TRUE(obj->restingMatrix());
  EXPECT_EQ(*obj->restingMatrix(), restAt(100, -40, 2, 90));
  engine.advanceBy(700);
  EXPECT_FALSE(obj->restingMatrix());
  EXPECT_EQ(obj->localMatrix(), restAt(100, -40, 2, 90));
  // A tween of no length moves it at once and leaves it resting.
  engine.tweens().to(obj, 0, TweenTarget().toX(5));
  EXPECT_FALSE(obj->restingMatrix());
}

TEST(Ease, BackOutOvershootsAndLands) {
  EXPECT_NEAR(applyEase(Ease::BackOut, 0), 0, 1e-12);
  EXPECT_DOUBLE_EQ(applyEase(Ease::BackOut, 1), 1);
  EXPECT_GT(applyEase(Ease::BackOut, 0.7), 1.0);
  EXPECT_DOUBLE_EQ(applyEase(Ease::Linear, 0.25), 0.25);
}

}  // namespace
}  // namespace pv::testing
