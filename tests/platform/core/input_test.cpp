// Which object a pointer event reaches, and how it travels to the stage.

#include "platform/core/object_path.h"
#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

using ::testing::ElementsAre;

// A room with a box at (100,100) holding a lid, and a round button at (400,100).
class InputTest : public EngineFixture {
 public:
  // Public because the cases' lambdas reach them through an InputTest&. A TEST_F body belongs to a
  // class derived from this one, where protected members cannot be used through a reference to the
  // base. makeRoom() sets all four again, so a copy kept from before it points into the old room.
  std::shared_ptr<Clip> room, box, lid, button;

  // The box (and its lid) moved on top of the button, passing the pointer or not.
  void coverButton(bool passes) {
    box->setPosition(400, 100);
    // The box is already in the room. Adding it again moves it to the end of the children, which
    // puts it above the button.
    room->addChild(box);
    box->setPassesPointer(passes);
  }

 protected:
  // On the stage the box covers 100 to 200 both ways and the lid 110 to 140. The button is a
  // circle of radius 50 about (450, 150), so the corners of its square, such as (403, 103), belong
  // to the room behind. The points in the cases are chosen from these numbers.
  void SetUp() override {
    load(R"({
      "Room": { "shapes": [ {"rect": [0, 0, 800, 480], "fill": "#202020"} ],
        "children": [ {"class": "Box", "name": "box", "x": 100, "y": 100},
                      {"class": "Round", "name": "button", "x": 400, "y": 100} ] },
      "Box": { "shapes": [ )" +
         square(100) + R"( ],
        "children": [ {"class": "Lid", "name": "lid", "x": 10, "y": 10} ] },
      "Lid": { "shapes": [ )" +
         square(30, "#00ff00") + R"( ] },
      "Round": { "shapes": [ {"circle": [50, 50, 50], "fill": "#0000ff"} ] }
    })");
    makeRoom();
  }

  // A fresh room in place of the last one.
  void makeRoom() {
    // The old room would otherwise stay on the stage and could still take hits where the new one
    // is hidden or cut.
    if (room) room->removeFromParent();
    room = show("Room");
    // The expected targets are compared by the text describe() gives, so the room needs a name as
    // its children have.
    room->setName("room");
    box = room->child("box");
    lid = box->child("lid");
    button = room->child("button");
  }

  // The result is used unchecked: a point over nothing gives the stage rather than null.
  std::string targetAt(double x, double y) { return describe(*engine.input().targetAt({x, y})); }
};

// The plain hit test, without the rules for taps. Each case changes a fresh room and asks what
// lies at one stage point.
TEST_F(InputTest, TargetResolution) {
  struct Case {
    const char* what;
    std::function<void(InputTest&)> setup;
    Point at;
    const char* target;
  };
  const std::vector<Case> cases = {
      {"deepest clip under the pointer", nullptr, {115, 115}, "lid"},
      {"parent where the child is not", nullptr, {180, 180}, "box"},
      {"round shape: inside its fill", nullptr, {450, 150}, "button"},
      {"round shape: corner of its box is not the button", nullptr, {403, 103}, "room"},
      {"alpha 0 still hits", [](InputTest& t) { t.lid->setAlpha(0); }, {115, 115}, "lid"},
      {"invisible is skipped", [](InputTest& t) { t.lid->setVisible(false); }, {115, 115}, "box"},
      {"mouseChildren false: the ancestor takes the hit",
       [](InputTest& t) { t.box->setMouseChildren(false); },
       {115, 115},
       "box"},
      {"mouseEnabled false: passes to the nearest eligible ancestor",
       [](InputTest& t) { t.lid->setMouseEnabled(false); },
       {115, 115},
       "box"},
      {"locked (both off): the parent of the locked clip",
       [](InputTest& t) {
         // With only one of the two off the hit would stop at the box or reach the lid. With both
         // off the whole subtree is out, and the hit goes to the room.
         t.box->setMouseEnabled(false);
         t.box->setMouseChildren(false);
       },
       {115, 115},
       "room"},
      {"a clip over the button covers it",
       [](InputTest& t) { t.coverButton(false); },
       {450, 150},
       "box"},
      {"passing the pointer: the button under it takes the hit",
       [](InputTest& t) { t.coverButton(true); },
       {450, 150},
       "button"},
      {"passing the pointer: its children pass it too",
       [](InputTest& t) { t.coverButton(true); },
       {415, 115},
       "button"},
      {"passing the pointer over nothing: the stage",
       [](InputTest& t) {
         t.coverButton(true);
         // Hides the box along with the room, its parent, so nothing is left to hit and the stage
         // answers.
         t.room->setVisible(false);
       },
       {450, 150},
       "stage"},
      {"nothing drawn: the stage",
       [](InputTest& t) { t.room->setVisible(false); },
       {5, 5},
       "stage"},
      {"scaled to nothing covers no point",
       [](InputTest& t) { t.lid->setScale(0); },
       {100, 100},
       "box"},
      {"clip rectangle limits hits",
       [](InputTest& t) {
         // The rectangle is in the box's own coordinates and so covers 100 to 120 on the stage.
         // The point (135, 135) is on the lid, but the box's rectangle cuts its children too.
         t.box->setClipRect(Rect{0, 0, 20, 20});
       },
       {135, 135},
       "room"},
      {"inside the clip rectangle",
       [](InputTest& t) {
         // The same rectangle, asked at a point within it: what is left of the lid still takes
         // hits.
         t.box->setClipRect(Rect{0, 0, 20, 20});
       },
       {115, 115},
       "lid"},
  };
  for (const Case& c : cases) {
    makeRoom();
    // A case without a setup holds an empty function, and calling that would throw.
    if (c.setup) c.setup(*this);
    EXPECT_EQ(targetAt(c.at.x, c.at.y), c.target) << c.what;
  }
}

// A tap goes to what the player sees: the art of an object with a tap part takes that
// part's tap, art that takes no tap lets it through to a button below where its container
// allows, and a tap that lands on nothing tappable goes to a button within the slop.
// The button is a button (hand cursor) in every case; the box is not unless told.
TEST_F(InputTest, TapsGoToTheTappableThingThePlayerSees) {
  struct Case {
    const char* what;
    std::function<void(InputTest&)> setup;
    Point at;
    const char* target;
  };
  // The point (180, 180) is on the box's art, well off the lid, so the lid can take that tap only
  // as the box's tap part.
  auto lidTakesTaps = [](InputTest& t) {
    t.lid->setButtonMode(true);
    t.box->setTapPart(t.lid);
  };
  // The leave to fall through is given to the room, the container of both, and not to the box that
  // lets the tap pass.
  auto boxOverButtonFallingThrough = [](InputTest& t) {
    t.coverButton(false);
    t.room->setTapsFallThrough(true);
  };
  // The slop is bracketed by two cases: the circle's top is at y = 100, so y = 91 is 9 away and
  // goes to the button, while y = 86 is 14 away and does not. At (495, 195) the box is hit, but
  // the circle's centre is about 64 away against a radius of 50, so no button lies below.
  const std::vector<Case> cases = {
      {"the box's art takes its tap part's tap", lidTakesTaps, {180, 180}, "lid"},
      {"a hidden tap part takes nothing",
       [&](InputTest& t) {
         lidTakesTaps(t);
         t.lid->setVisible(false);
       },
       {180, 180},
       "box"},
      {"art over a button: the button, where the container lets taps fall through",
       boxOverButtonFallingThrough,
       {450, 150},
       "button"},
      {"the art's own children let it through too",
       boxOverButtonFallingThrough,
       {415, 115},
       "button"},
      {"where nothing tappable is below, the art itself",
       boxOverButtonFallingThrough,
       {495, 195},
       "box"},
      {"art that takes taps keeps them",
       [&](InputTest& t) {
         boxOverButtonFallingThrough(t);
         // Being tappable itself, the box keeps the tap although the room lets taps fall through.
         t.box->setButtonMode(true);
       },
       {450, 150},
       "box"},
      {"a covering object keeps the taps from what is below",
       [&](InputTest& t) {
         boxOverButtonFallingThrough(t);
         // The box is still not a button here: covering alone is enough to stop the fall.
         t.box->setCoversBelow(true);
       },
       {450, 150},
       "box"},
      {"the input lock keeps them: the locked clip's parent, not the button below",
       [&](InputTest& t) {
         boxOverButtonFallingThrough(t);
         // A lock must not open the way to what is underneath, so the tap ends at the room
         // although falling through is on.
         t.box->setMouseEnabled(false);
         t.box->setMouseChildren(false);
       },
       {450, 150},
       "room"},
      {"without falling through the art on top takes it",
       [](InputTest& t) { t.coverButton(false); },
       {450, 150},
       "box"},
      {"a tap beside a button, within the slop", nullptr, {450, 91}, "button"},
      {"a tap beside a button, just outside the slop", nullptr, {450, 86}, "room"},
      {"the slop never takes a tap from a tappable thing",
       [&](InputTest& t) {
         // The box now spans 330 to 430, so (395, 150) is on it and only 5 from the button's edge
         // at 400. The button is within the slop, yet the box is hit directly and wins.
         t.box->setPosition(330, 100);
         t.box->setButtonMode(true);
       },
       {395, 150},
       "box"},
  };
  for (const Case& c : cases) {
    makeRoom();
    button->setButtonMode(true);
    if (c.setup) c.setup(*this);
    // Asks for the tap's target, which can differ from the one targetAt() gives at the same point.
    EXPECT_EQ(describe(*engine.input().tapTargetAt(c.at)), c.target) << c.what;
  }
}

TEST_F(InputTest, ATapOnATapPartsArtRunsThePartsHandler) {
  lid->setButtonMode(true);
  box->setTapPart(lid);
  int taps = 0;
  lid->on(EventType::Tap, [&](PointerEvent&) { ++taps; });
  // Both ends of the tap are on the box's art, outside the lid's 110 to 140, so the count shows
  // that the handler runs for the whole object.
  engine.input().press({180, 180});
  engine.input().release({180, 180});
  EXPECT_EQ(taps, 1);
}

// The hit test keeps each subtree's box between events; every change that moves what can
// be hit must reach it. One room lives through all the steps, so a stale box shows.
TEST_F(InputTest, KeptHitBoxesFollowEveryChange) {
  // Adds to the classes loaded in SetUp; Lid is still made from them further on.
  load(R"({ "Flip": { "frames": 2, "layers": [ { "keys": [
      { "at": 1, "shapes": [ {"rect": [0, 0, 20, 20], "fill": "#ffffff"} ] },
      { "at": 2, "shapes": [ {"rect": [200, 0, 20, 20], "fill": "#ffffff"} ] } ] } ] } })");
  auto flip = engine.create("Flip");
  // Holds the flip on frame 1, so that only the step that changes the frame moves its art.
  flip->stop();
  flip->setName("flip");
  flip->setPosition(300, 300);
  room->addChild(flip);
  // A clip's shapes are drawn by a Graphic among its children. This finds the first one, or null
  // for a clip without any.
  auto graphicOf = [](Clip& c) {
    for (const auto& k : c.children())
      if (auto* g = k->asGraphic()) return g;
    // The cast gives both returns the same type; a bare nullptr would not match the pointer
    // returned above, and the lambda's type could not be deduced.
    return static_cast<Graphic*>(nullptr);
  };
  struct Step {
    const char* what;
    std::function<void(InputTest&)> change;
    Point at;
    const char* target;
  };
  // Each step starts from what the steps before it left, so their order matters. With the box at x
  // = 500 and the lid at (60, 60) in it, scale 2 makes the lid cover 560 to 620 by 160 to 220, and
  // the quarter turn about its origin then swings it to 500 to 560 by 160 to 220. That is why the
  // points are (615, 215) and then (545, 215).
  const std::vector<Step> steps = {
      {"before any change", nullptr, {115, 115}, "lid"},
      {"moved: hit where it now is",
       [](InputTest& t) { t.lid->setPosition(60, 60); },
       {165, 165},
       "lid"},
      {"moved: not where it was", nullptr, {115, 115}, "box"},
      {"parent moved", [](InputTest& t) { t.box->setX(500); }, {565, 165}, "lid"},
      {"parent moved: not where it was", nullptr, {165, 165}, "room"},
      {"hidden", [](InputTest& t) { t.lid->setVisible(false); }, {565, 165}, "box"},
      {"shown again", [](InputTest& t) { t.lid->setVisible(true); }, {565, 165}, "lid"},
      {"scaled up beyond its old box", [](InputTest& t) { t.lid->setScale(2); }, {615, 215}, "lid"},
      {"turned a quarter", [](InputTest& t) { t.lid->setRotation(90); }, {545, 215}, "lid"},
      {"re-parented under the button",
       [](InputTest& t) {
         // Undoes the turn, scale and position, so the lid covers 400 to 430 by 100 to 130 under
         // its new parent. The point (405, 105) is outside the button's circle, so only the lid
         // can be hit there.
         t.lid->setRotation(0);
         t.lid->setScale(1);
         t.lid->setPosition(0, 0);
         t.button->addChild(t.lid);
       },
       {405, 105},
       "lid"},
      {"re-parented: gone from the box", nullptr, {565, 165}, "box"},
      {"a child added on top",
       [this](InputTest& t) {
         // Same class and place as the lid, so only the order of the children decides which is
         // hit. The name tells the two apart.
         auto cover = engine.create("Lid");
         cover->setName("cover");
         t.button->addChild(cover);
       },
       {405, 105},
       "cover"},
      {"a child removed",
       [](InputTest& t) { t.button->childByName("cover")->removeFromParent(); },
       {405, 105},
       "lid"},
      {"clip rectangle set after a hit",
       [](InputTest& t) {
         // Leaves 450 to 500 on the stage. The lid lies wholly to the left of that, so the hit
         // goes to the room.
         t.button->setClipRect(Rect{50, 0, 50, 100});
       },
       {405, 105},
       "room"},
      {"clip rectangle lifted",
       [](InputTest& t) { t.button->setClipRect(std::nullopt); },
       {405, 105},
       "lid"},
      {"frame 1 of the flip", nullptr, {310, 310}, "flip"},
      {"re-framed: hit where frame 2 draws",
       [](InputTest& t) { t.room->child("flip")->gotoAndStop(2); },
       {510, 310},
       "flip"},
      {"re-framed: not where frame 1 drew", nullptr, {310, 310}, "room"},
      {"shapes replaced",
       [&graphicOf](InputTest& t) {
         // With the flip at (300, 300) the new box reaches to (600, 400). The point (590, 390) is
         // outside what either frame drew, so a box kept from before would miss it.
         auto big = std::make_shared<std::vector<Shape>>(1);
         (*big)[0].box = Rect{0, 0, 300, 100};
         graphicOf(*t.room->child("flip"))->setShapes(big);
       },
       {590, 390},
       "flip"},
  };
  for (const Step& s : steps) {
    // No makeRoom() here, unlike the other tables: a fresh room would have no old boxes to go
    // stale.
    if (s.change) s.change(*this);
    EXPECT_EQ(targetAt(s.at.x, s.at.y), s.target) << s.what;
  }
}

// The release looks again after its handlers ran; a handler that hides what was under the
// pointer moves the hover to what is under it now.
TEST_F(InputTest, ReleaseSeesWhatItsHandlersChanged) {
  std::vector<std::string> seen;
  box->on(EventType::Over, [&](PointerEvent& e) {
    // Over bubbles, so the box also hears the one sent to the lid at the press. Only an event
    // aimed at the box itself is noted.
    if (e.currentTarget == e.target) seen.push_back("over box");
  });
  lid->on(EventType::Tap, [&](PointerEvent&) { lid->setVisible(false); });
  engine.input().press({115, 115});
  // The tap hides the lid during this call. No move follows, so the box's Over can come only from
  // the release.
  engine.input().release({115, 115});
  EXPECT_THAT(seen, ElementsAre("over box"));
}

TEST_F(InputTest, EventsBubbleAlongAPathFixedAtDispatch) {
  std::vector<std::string> reached;
  // The name is captured by value because the parameter is gone when the handler runs; the list is
  // captured by reference, so all handlers write to one.
  auto note = [&](const char* who) { return [&, who](PointerEvent&) { reached.push_back(who); }; };
  lid->on(EventType::Tap, [&](PointerEvent&) {
    reached.push_back("lid");
    box->removeFromParent();  // cutting the tree does not cut the event's path
  });
  box->on(EventType::Tap, note("box"));
  room->on(EventType::Tap, note("room"));
  engine.stage().on(EventType::Tap, note("stage"));
  engine.input().press({115, 115});
  engine.input().release({115, 115});
  // The lid runs first and cuts the box out of the room, yet the room and the stage are still
  // reached, in the order the tree had at the start.
  EXPECT_THAT(reached, ElementsAre("lid", "box", "room", "stage"));
}

TEST_F(InputTest, TapNeedsPressAndReleaseOnTheSameTarget) {
  int taps = 0;
  // Listens on the stage, where a tap bubbles to from either target, so a tap wrongly given to the
  // lid or the box would be counted.
  engine.stage().on(EventType::Tap, [&](PointerEvent&) { ++taps; });
  engine.input().press({115, 115});
  engine.input().release({180, 180});  // released on the box, pressed on the lid
  EXPECT_EQ(taps, 0);
  engine.input().press({180, 180});
  // A small move between press and release does no harm as long as the target is the same.
  engine.input().release({181, 181});
  EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, ListenersAddedOrRemovedDuringDispatch) {
  std::vector<std::string> calls;
  // Declared ahead so that the first handler can hold it by reference. The real id is filled in
  // below, before any press.
  ListenerId second = 0;
  box->on(EventType::Press, [&](PointerEvent&) {
    calls.push_back("first");
    box->off(second);  // removed before its turn: not called
    box->on(EventType::Press, [&](PointerEvent&) { calls.push_back("added"); });
  });
  second = box->on(EventType::Press, [&](PointerEvent&) { calls.push_back("second"); });
  engine.input().press({180, 180});
  EXPECT_THAT(calls, ElementsAre("first"));  // the added one waits for the next event
  calls.clear();
  engine.input().press({180, 180});
  // The first handler adds another listener on this press too, but that one waits in turn, so
  // "added" appears once and not twice.
  EXPECT_THAT(calls, ElementsAre("first", "added"));
}

TEST_F(InputTest, StopPropagationEndsTheBubble) {
  std::vector<std::string> reached;
  box->on(EventType::Press, [&](PointerEvent& e) {
    reached.push_back("box");
    e.stopPropagation();
  });
  room->on(EventType::Press, [&](PointerEvent&) { reached.push_back("room"); });
  // Lands on the lid, which has no listener, and bubbles to the box, where it ends.
  engine.input().press({115, 115});
  EXPECT_THAT(reached, ElementsAre("box"));
}

TEST_F(InputTest, LeaveReachesTheStage) {
  int left = 0;
  engine.stage().on(EventType::Leave, [&](PointerEvent&) { ++left; });
  engine.input().leave();
  EXPECT_EQ(left, 1);
}

TEST_F(InputTest, DragKeepsThePressOffset) {
  engine.input().press({130, 140});  // 30, 40 into the box
  // Takes its grip from the press before it: the pointer is at (130, 140) and the box at (100,
  // 100), so the offset is (30, 40). Moving to (300, 300) puts the box at (270, 260).
  box->startDrag();
  engine.input().move({300, 300});
  EXPECT_DOUBLE_EQ(box->x(), 270);
  EXPECT_DOUBLE_EQ(box->y(), 260);
  engine.input().release({500, 50});
  // The release carries the box to its own point first: 500 - 30 = 470. The drag goes on until
  // stopDrag().
  EXPECT_DOUBLE_EQ(box->x(), 470);
  box->stopDrag();
  engine.input().move({0, 0});
  EXPECT_DOUBLE_EQ(box->x(), 470);
}

TEST_F(InputTest, HoverSendsOverAndOutAndKnowsButtons) {
  std::vector<std::string> seen;
  lid->on(EventType::Over, [&](PointerEvent& e) {
    if (e.currentTarget == e.target) seen.push_back("over lid");
  });
  lid->on(EventType::Out, [&](PointerEvent& e) {
    if (e.currentTarget == e.target) seen.push_back("out lid");
  });
  box->setButtonMode(true);
  engine.input().move({115, 115});
  EXPECT_TRUE(engine.input().overButton());  // the lid's parent shows the hand
  engine.input().move({116, 116});           // still the lid: nothing new
  // The round button is not in button mode in this test, so the hand goes away over it, whatever
  // its name.
  engine.input().move({450, 150});
  EXPECT_FALSE(engine.input().overButton());
  EXPECT_THAT(seen, ElementsAre("over lid", "out lid"));
}

TEST_F(InputTest, ObjectPaths) {
  // The first name is looked for at any depth below the start, so the lid is found without naming
  // the room or the box.
  EXPECT_EQ(findPath(engine.stage(), "lid"), lid);
  EXPECT_EQ(findPath(engine.stage(), "box.lid"), lid);
  // A step with "@" goes by class name instead of object name, and can stand at any place in the
  // path.
  EXPECT_EQ(findPath(engine.stage(), "@Round"), button);
  EXPECT_EQ(findPath(engine.stage(), "@Box.@Lid"), lid);
  // Null, not an error, is the answer when a step finds nothing: the lid is not under the button,
  // and an empty step matches no object.
  EXPECT_EQ(findPath(engine.stage(), "button.lid"), nullptr);
  EXPECT_EQ(findPath(engine.stage(), "nothing"), nullptr);
  EXPECT_EQ(findPath(engine.stage(), "box..lid"), nullptr);
}

TEST_F(InputTest, PointOnFindsWhereTheHitTestReallyLands) {
  // The lid covers the box's top-left corner; the box's centre is free.
  auto p = pointOn(engine.input(), *lid);
  // Stops the test on an empty result, since the point is read on the next line.
  ASSERT_TRUE(p);
  EXPECT_EQ(engine.input().targetAt(*p), lid);
  // Cover the lid's centre with a new child on top: a point still exists beside it.
  auto cover = engine.create("Lid");
  // At scale 0.4 the cover spans 15 to 27 in the box, over the lid's centre at 25, while the lid
  // spans 10 to 40. Trying the centre alone would now fail.
  cover->setPosition(15, 15);
  cover->setScale(0.4);
  box->addChild(cover);
  p = pointOn(engine.input(), *lid);
  ASSERT_TRUE(p);
  EXPECT_EQ(engine.input().targetAt(*p), lid);
  lid->setVisible(false);
  // A hidden object takes no hits, so there is no point to give and the result is empty.
  EXPECT_FALSE(pointOn(engine.input(), *lid));
}

}  // namespace
}  // namespace pv::testing

namespace pv::testing {
namespace {

TEST(Listeners, NamedHandlerAddedTwiceRunsOnceAndCanBeRemovedByName) {
  auto o = std::make_shared<DisplayObject>();
  int calls = 0, replaced = 0;
  o->on(EventType::Tap, "playfn", [&](PointerEvent&) { ++calls; });
  // The same name for the same event type replaces the first handler: calls stays 0 and only
  // replaced counts.
  o->on(EventType::Tap, "playfn", [&](PointerEvent&) { ++replaced; });
  // Made by hand and given straight to the object, which is in no tree, so no hit test or bubbling
  // takes part.
  PointerEvent e;
  e.type = EventType::Tap;
  o->dispatchHere(e);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(replaced, 1);
  o->off(EventType::Tap, "playfn");
  // With the name removed nothing is left to run. The count stays at 1, which also shows that the
  // replaced handler did not come back.
  o->dispatchHere(e);
  EXPECT_EQ(replaced, 1);
}

}  // namespace
}  // namespace pv::testing
