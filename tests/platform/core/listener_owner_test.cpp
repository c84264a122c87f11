// A listener with an owner lives only as long as its owner: the stage's tap listener of
// a screen that is gone is dropped unheard instead of calling into freed memory.

#include "support/engine_fixture.h"

namespace pv::testing {
namespace {

// The type is all these tests need, since they dispatch straight on the object and skip the hit
// test.
PointerEvent tap() {
  PointerEvent e;
  e.type = EventType::Tap;
  return e;
}

TEST(ListenerOwner, TheListenerGoesAwayWithItsOwner) {
  auto stage = std::make_shared<DisplayObject>();
  auto owner = std::make_shared<DisplayObject>();
  int calls = 0;
  // The owner is passed as a shared pointer, but the listener does not keep it alive; otherwise
  // the reset below would free nothing.
  stage->on(EventType::Tap, "zoomFun", owner, [&calls](PointerEvent&) { ++calls; });
  PointerEvent e = tap();
  stage->dispatchHere(e);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(stage->hasListener(EventType::Tap));

  owner.reset();
  // The listener counts as gone as soon as its owner is, before another dispatch has had a chance
  // to clear it out.
  EXPECT_FALSE(stage->hasListener(EventType::Tap));
  stage->dispatchHere(e);
  EXPECT_EQ(calls, 1);
}

TEST(ListenerOwner, AnOwnerRemovedByItsOwnHandlerStaysAliveForTheCall) {
  auto parent = std::make_shared<DisplayObject>();
  auto owner = std::make_shared<DisplayObject>();
  parent->addChild(owner);
  // The handler must watch the owner through a weak pointer: a shared copy in its capture would
  // keep the owner alive and prove nothing.
  std::weak_ptr<DisplayObject> weak = owner;
  bool aliveInside = false;
  parent->on(EventType::Tap, "leave", owner, [&](PointerEvent&) {
    // The temporary from lock() ends with this statement, and the parent has let go too. On the
    // next line only the dispatch itself can still be holding the owner.
    parent->removeChild(weak.lock().get());
    aliveInside = !weak.expired();
  });
  owner.reset();  // only the parent holds it now
  PointerEvent e = tap();
  parent->dispatchHere(e);
  EXPECT_TRUE(aliveInside);
  EXPECT_TRUE(weak.expired());
  EXPECT_FALSE(parent->hasListener(EventType::Tap));
}

TEST(ListenerOwner, ReplacingANamedListenerTakesTheNewOwner) {
  auto stage = std::make_shared<DisplayObject>();
  auto first = std::make_shared<DisplayObject>(), second = std::make_shared<DisplayObject>();
  int calls = 0;
  // Adding 1 or 10 shows which handler ran. The end of the first owner must not take the
  // replacement with it, so the total is 10.
  stage->on(EventType::Tap, "zoomFun", first, [&calls](PointerEvent&) { calls += 1; });
  stage->on(EventType::Tap, "zoomFun", second, [&calls](PointerEvent&) { calls += 10; });
  first.reset();
  PointerEvent e = tap();
  stage->dispatchHere(e);
  EXPECT_EQ(calls, 10);
  second.reset();
  stage->dispatchHere(e);
  EXPECT_EQ(calls, 10);
}

TEST(ListenerOwner, AnOwnerThatIsNotSharedIsRefused) {
  auto stage = std::make_shared<DisplayObject>();
  // An empty weak pointer never had an owner. Accepted, the listener would be dead from the start
  // and silently never run, so the call throws and registers nothing.
  std::weak_ptr<DisplayObject> none;
  EXPECT_THROW(stage->on(EventType::Tap, "zoomFun", none, [](PointerEvent&) {}),
               std::invalid_argument);
  EXPECT_FALSE(stage->hasListener(EventType::Tap));
}

}  // namespace
}  // namespace pv::testing
