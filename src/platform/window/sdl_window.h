#pragma once
// The desktop front end: an SDL window that shows the stage stretched to fill it, drawn
// at the window's own resolution, and turns mouse and touch into the engine's pointer
// events. The loop sleeps until the next timer or content frame is due (only the next
// timer, or input, when a content frame would change nothing) and draws only when
// something changed, so a still screen does not wake at all. While something moves,
// each frame runs as soon as the one before it is on screen, and the pictures it needs
// are made in the wait for its beat. In the browser the page calls one step of the loop
// a frame instead (it cannot block), and the picture goes to the canvas's own pixels.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/picture.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/canvas_picture.h"
#endif

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace pv {

class Engine;
class InputRecorder;
class NextViews;
class Renderer;

class SdlWindow {
 public:
  struct Config {
    int width = 1200, height = 720;
    bool fullscreen = false;
    std::string title = "Plumvale";
  };

  // The process environment the window wants, set before any thread starts (changing it
  // beside threads that read it is not safe): X's input method gets no compose table.
  static void prepareEnvironment();

  // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
  SdlWindow(Engine& engine, Renderer& renderer, const Config& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // What the loop calls besides the engine, all on the event thread.
  struct Hooks {
    // When the window goes to the background and once at the end, so progress is never
    // left only in memory.
    std::function<void()> persist;
    // Once the first picture is on screen.
    std::function<void()> afterFirstPicture;
    // After another thread called wake().
    std::function<void()> woken;
  };

  // Records every input from now on. A recorded run keeps a headless run's times: input
  // is handled at a whole millisecond, after everything due by then, timers and frames
  // run at their own times, and no frame runs ahead of its beat.
  void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
  // Writes a line for every picture put on the screen: when it went up (ms of the game's
  // clock), how long its drawing and its present took (ms), and how many pixels were sent;
  // and a "# still" line when a still screen has its pictures made (those of the view
  // shown made then, and the spares held for the views one tap away).
  void setFrameLog(std::ostream* log);
  // While the screen is still, the pictures of the views one tap away are made ahead,
  // a leaf of art at a time between looks for input; then the loop sleeps again.
  void setNextViews(NextViews* views) { nextViews_ = views; }

  // Runs until the window is closed (or the engine asks to quit). In the browser it
  // hands the loop to the page and never returns; the caller's frame stays as it is.
  void run(const Hooks& hooks);
  // From any thread: the loop wakes and runs `woken` soon, even from a long sleep.
  void wake();

 private:
  void handle(const SDL_Event& e, const Hooks& hooks);
  void handleWindowEvent(const SDL_Event& e, const Hooks& hooks);
  // Everything due now: on time, or each at its own time in a recorded run.
  void runDue();
  // One turn of the browser's loop: the input since the last, whatever is due, the
  // picture when it changed.
  void step();
  // Once the first picture is up.
  void warmUp(const Hooks& hooks);
  // Sleeps until input or until whatever the engine has next is due; true with an event.
  bool waitForWork(SDL_Event& e);
  // On a still screen: makes the pictures of the view shown (its big art was painted
  // straight at first), then those of the next views, one at a time, until all are made,
  // input comes (true, in `e`) or `dueUs` (a timer's, negative for none) is reached.
  bool prepareViews(SDL_Event& e, int64_t dueUs);
  void pointer(int kind, double stageX, double stageY);
  void toWindowStage(int wx, int wy, double& sx, double& sy) const;
  void draw();
  // Whether a picture of this size needs drawing at all.
  bool needsDraw(int w, int h) const;
  // Draws the picture into these pixels; returns the parts that changed, none when all.
  std::vector<PixelRect> drawPicture(unsigned char* pixels, int w, int h, int pitch);
  // Sends the changed parts (none: all of it) of the window's surface to the screen.
  void present(const std::vector<PixelRect>& changed, int w, int h);
  void logFrame(int64_t startUs, int64_t drawnUs, long pixels);
  void drawn(int w, int h);
  // Runs the next content frame ahead of its beat and makes its pictures.
  void prepareNextFrame();
  void toggleFullscreen();
  void updateCursor();

  Engine& engine_;
  Renderer& renderer_;
  InputRecorder* recorder_ = nullptr;
  std::ostream* frameLog_ = nullptr;
  NextViews* nextViews_ = nullptr;
  unsigned long plannedVersion_ = 0;  // the stage's version when the views were planned
  int plannedW_ = 0, plannedH_ = 0;
  bool preparing_ = false;  // planned pictures are still to be made
  bool shownMade_ = false;  // the view shown has all the pictures it keeps
  int stillMade_ = 0;       // pictures of the view shown made on this still screen
  SDL_Window* window_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int drawnW_ = 0, drawnH_ = 0;
  bool forceDraw_ = true;
  bool handShown_ = false;
  bool shownFirst_ = false;
  bool warmedUp_ = false;
  bool fullscreenAfterFirst_ = false;
  bool heapTrimmed_ = false;    // since the screen last went still
  long long finger_ = -1;       // the finger that acts as the pointer
  int64_t showAtUs_ = -1;       // when the frame run ahead is due on screen; -1: none
  int64_t preparedForUs_ = -1;  // the frame whose pictures were made last
  unsigned wakeEvent_ = 0;      // our own SDL event type, for wake()
#ifdef __EMSCRIPTEN__
  Hooks hooks_;  // for the page's steps
  CanvasPicture canvas_;
#endif
};

}  // namespace pv
