// Touch and mouse reach the engine as stage coordinates, whatever the window's size:
// events pushed into SDL's queue (the dummy video driver needs no display) tap the
// demo's lamp, which lights the room. A still window sleeps and still wakes when it must.

#include <SDL.h>

#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "app/demo_behaviours.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/window/sdl_window.h"

namespace pv {
namespace {

class WindowInput : public ::testing::Test {
 protected:
  RealClock clock;
  Engine engine{clock, nullptr};
  Renderer renderer;
  std::shared_ptr<Clip> room;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine.library().loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/demo");
    addDemoBehaviours(engine.behaviours());
    room = engine.create("DemoRoot");
    engine.stage().addChild(room);
  }
  void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }

  // Runs the window over the queued events, then a quit; returns how often the game's
  // progress was made durable.
  int runWith(const std::vector<SDL_Event>& events, int width, int height) {
    SdlWindow::Config config;
    config.width = width;
    config.height = height;
    SdlWindow window(engine, renderer, config);
    for (SDL_Event e : events) SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int persisted = 0;
    SdlWindow::Hooks hooks;
    hooks.persist = [&] { ++persisted; };
    window.run(hooks);
    return persisted;
  }
};

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;  // 0..1 across the window
  e.tfinger.y = y;
  return e;
}

SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// The lamp stands at (640, 300) on the 800 x 480 stage.
constexpr float kLampX = 640.0f / 800, kLampY = 300.0f / 480;

TEST_F(WindowInput, AFingerTapLightsTheLamp) {
  EXPECT_EQ(
      runWith({finger(SDL_FINGERDOWN, 7, kLampX, kLampY), finger(SDL_FINGERUP, 7, kLampX, kLampY)},
              1200, 720),
      1);  // closing makes progress durable
  EXPECT_EQ(room->currentLabel(), "lit");
}

TEST_F(WindowInput, ASecondFingerIsNotThePointer) {
  // The first finger went down on the floor; a second finger lifting on the lamp is
  // not a tap of the first.
  runWith({finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f), finger(SDL_FINGERDOWN, 2, kLampX, kLampY),
           finger(SDL_FINGERUP, 2, kLampX, kLampY)},
          1200, 720);
  EXPECT_EQ(room->currentLabel(), "room");
}

TEST_F(WindowInput, MouseClicksAreStretchedToTheStage) {
  // A window twice as wide as tall puts the lamp at (1280, 300) of 1600 x 480.
  runWith({mouse(SDL_MOUSEBUTTONDOWN, 1280, 300), mouse(SDL_MOUSEBUTTONUP, 1280, 300)}, 1600, 480);
  EXPECT_EQ(room->currentLabel(), "lit");
}

TEST_F(WindowInput, GoingToTheBackgroundMakesProgressDurable) {
  std::vector<SDL_Event> events;
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    events.push_back(e);
  }
  EXPECT_EQ(runWith(events, 1200, 720), 3);  // each, and the close
}

// A still screen sleeps until the next timer or until another thread wakes it (the
// sound start-up); both still reach the event thread.
TEST_F(WindowInput, AStillWindowWakesForTimersAndOtherThreads) {
  room->stop();
  ASSERT_TRUE(engine.framesIdle());
  SdlWindow window(engine, renderer, SdlWindow::Config{});
  const std::thread::id eventThread = std::this_thread::get_id();
  bool timerRan = false, wokenOnEventThread = false;
  std::thread waker;
  engine.timers().after(50, [&] {
    timerRan = true;
    waker = std::thread([&window] { window.wake(); });
  });
  engine.timers().after(5000, [&] { engine.requestQuit(); });  // a lost wake fails, not hangs
  SdlWindow::Hooks hooks;
  hooks.woken = [&] {
    wokenOnEventThread = std::this_thread::get_id() == eventThread;
    engine.requestQuit();
  };
  window.run(hooks);
  if (waker.joinable()) waker.join();
  EXPECT_TRUE(timerRan);
  EXPECT_TRUE(wokenOnEventThread);
  EXPECT_LT(engine.clock().nowMs(), 4000);
}

}  // namespace
}  // namespace pv
