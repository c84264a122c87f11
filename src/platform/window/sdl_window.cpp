#include "platform/window/sdl_window.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/view_art.h"
#include "platform/window/input_recorder.h"
#include "platform/window/next_views.h"

namespace pv {
namespace {

enum PointerKind { Press, Move, Release };
const char* const kPointerCommands[] = {"press", "move", "release"};

// A key's name as one word of a script line ("Left Shift" -> "Left_Shift").
std::string keyWord(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  if (name.empty()) return "key" + std::to_string(key);
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

// Gives the heap's free pages back to the system. A room's art comes and goes in many
// small blocks, and what a room left behind would otherwise stay with the process.
void releaseFreeHeap() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

int64_t steadyUs() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

#ifndef __EMSCRIPTEN__
// The pixels sent for these changed parts (none: the whole picture).
long pixelsIn(const std::vector<PixelRect>& changed, int w, int h) {
  if (changed.empty()) return static_cast<long>(w) * h;
  long n = 0;
  for (const PixelRect& r : changed) n += r.intersect(PixelRect{0, 0, w, h}).area();
  return n;
}
#endif

}  // namespace

void SdlWindow::prepareEnvironment() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  // The game takes no typed text, so X's input method needs no compose table: reading the
  // locale's (thousands of lines) was a tenth of the time to the first picture. A table
  // the player chose is still read.
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

SdlWindow::SdlWindow(Engine& engine, Renderer& renderer, const Config& config)
    : engine_(engine), renderer_(renderer) {
#ifndef __EMSCRIPTEN__
  // A change of view paints its big new art at once; the still screen after it makes the
  // pictures (prepareViews). The browser's page has no still moments of its own for that.
  renderer_.setStraightFirst(true);
#endif
  // Touch and mouse arrive as separate events; neither is turned into the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Cairo already made the picture; the plain window framebuffer shows it without
  // loading a GPU driver (which alone would cost more memory than the game).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED, w = config.width, h = config.height;
  SDL_DisplayMode desktop;
  if (config.fullscreen && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    // Asking the desktop for full screen can take a tenth of a second (SDL waits for the
    // window manager to answer): the first picture comes at once in a borderless window
    // as big as the screen, and the window turns full screen just after it.
    flags |= SDL_WINDOW_BORDERLESS;
    x = y = 0;
    w = desktop.w;
    h = desktop.h;
    fullscreenAfterFirst_ = true;
  } else if (config.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  window_ = SDL_CreateWindow(config.title.c_str(), x, y, w, h, flags);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 400, 240);
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  SDL_DisableScreenSaver();
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == static_cast<unsigned>(-1))
    throw std::runtime_error(std::string("cannot register a window event: ") + SDL_GetError());
}

SdlWindow::~SdlWindow() {
  if (hand_) SDL_FreeCursor(hand_);
  if (arrow_) SDL_FreeCursor(arrow_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::run(const Hooks& hooks) {
#ifdef __EMSCRIPTEN__
  // The page calls a step at each of its animation frames. The loop's caller is left
  // where it is, its locals in place, for as long as the page lives.
  hooks_ = hooks;
  emscripten_set_main_loop_arg([](void* window) { static_cast<SdlWindow*>(window)->step(); }, this,
                               0, 1);
#else
  bool running = true;
  while (running && !engine_.quitRequested()) {
    SDL_Event e;
    const bool input = waitForWork(e);
    if (input) {
      // Recorded, input comes at the next whole millisecond, after what was due by then,
      // and whatever each event makes due then runs before the next, as in its replay.
      const int64_t atUs = (engine_.clock().nowUs() + 999) / 1000 * 1000;
      if (recorder_) engine_.runDueUntil(atUs);
      do {
        if (e.type == SDL_QUIT) running = false;
        handle(e, hooks);
        if (recorder_) engine_.runDueUntil(atUs);
      } while ((running || !recorder_) && SDL_PollEvent(&e));
      // The clock stays at the quit for the last save, as the replay's `quit` has it.
      if (recorder_ && !running) break;
    }
    runDue();
    updateCursor();
    // A frame run ahead waits for its beat, unless the player's input shows now.
    if (!input && showAtUs_ >= 0 && engine_.clock().nowUs() < showAtUs_) continue;
    showAtUs_ = -1;
    draw();
    warmUp(hooks);
    if (!recorder_) prepareNextFrame();
  }
  if (hooks.persist) hooks.persist();
  engine_.releaseClock();
#endif
}

void SdlWindow::runDue() {
  if (!recorder_) {
    engine_.runDue();
    return;
  }
  engine_.releaseClock();
  engine_.runDueUntil(engine_.clock().nowUs());
  engine_.releaseClock();
}

#ifdef __EMSCRIPTEN__
void SdlWindow::step() {
  // As the desktop's loop after a still wait: frames that did nothing are passed over.
  if (!forceDraw_ && engine_.framesIdle()) engine_.skipIdleFrames();
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, hooks_);
  engine_.runDue();
  updateCursor();
  draw();
  warmUp(hooks_);
}
#endif

void SdlWindow::warmUp(const Hooks& hooks) {
  if (!shownFirst_ || warmedUp_) return;
  warmedUp_ = true;
  if (fullscreenAfterFirst_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  if (hooks.afterFirstPicture) hooks.afterFirstPicture();
}

void SdlWindow::prepareNextFrame() {
  // While something moves, the next frame runs as soon as this one is up and its new
  // pictures are made in the wait for its beat, where they cost the player nothing.
  // Input that comes in the wait is handled then, a frame ahead of what the screen shows.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || engine_.framesIdle()) return;
  showAtUs_ = engine_.runFrameAhead();
  // Not when a timer falls due first (this runs again once it has), nor when drawn early
  // for input: made already.
  if (showAtUs_ < 0 || showAtUs_ == preparedForUs_) return;
  preparedForUs_ = showAtUs_;
  // A frame that changes nothing drawn (a clip playing out of sight) needs nothing made.
  if (renderer_.changedSinceLastDraw(engine_.stage(), surface->w, surface->h))
    renderer_.prepare(engine_.stage(), surface->w, surface->h);
}

bool SdlWindow::waitForWork(SDL_Event& e) {
  // With nothing moving, only a timer or the player can change the screen. A picture
  // still owed (the first, after a resize) is tried again on the next frame's beat; a
  // frame run ahead is shown on its own.
  const bool idle = showAtUs_ < 0 && !forceDraw_ && engine_.framesIdle();
  int64_t dueUs = idle ? engine_.timers().nextDueUs() : engine_.nextDueUs();
  if (showAtUs_ >= 0 && (dueUs < 0 || showAtUs_ < dueUs)) dueUs = showAtUs_;
  if (idle && prepareViews(e, dueUs)) return true;
  if (idle && !heapTrimmed_) releaseFreeHeap();  // once the screen is still, not each wait
  heapTrimmed_ = idle;
  bool got;
  if (dueUs < 0) {
    got = SDL_WaitEvent(&e) == 1;
  } else {
    const int64_t waitUs = std::max<int64_t>(0, dueUs - engine_.clock().nowUs());
    got = SDL_WaitEventTimeout(
              &e, static_cast<int>(std::min<int64_t>(waitUs + 999, 1 << 30) / 1000)) == 1;
  }
  if (idle) engine_.skipIdleFrames();
  return got;
}

bool SdlWindow::prepareViews(SDL_Event& e, int64_t dueUs) {
  // Made for the picture on the screen: none while one is owed.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !shownFirst_) return false;
  const int w = surface->w, h = surface->h;
  const DisplayObject& stage = engine_.stage();
  if (forceDraw_ || w != drawnW_ || h != drawnH_ || renderer_.changedSinceLastDraw(stage, w, h))
    return false;
  if (stage.version() != plannedVersion_ || w != plannedW_ || h != plannedH_) {
    plannedVersion_ = stage.version();
    plannedW_ = w;
    plannedH_ = h;
    std::vector<ArtAhead> art;
    if (nextViews_)
      for (const NextViews::View& view : nextViews_->views(engine_.input().pointer())) {
        std::vector<ArtAhead> more = viewArt(engine_.library(), *view.clip, view.frame, w, h);
        art.insert(art.end(), std::make_move_iterator(more.begin()),
                   std::make_move_iterator(more.end()));
      }
    renderer_.planAhead(std::move(art), w, h);
    shownMade_ = false;
    preparing_ = true;
  }
  while (preparing_) {
    if (SDL_PollEvent(&e)) return true;
    if (dueUs >= 0 && engine_.clock().nowUs() >= dueUs) return false;
    if (!shownMade_) {
      const int made = renderer_.prepare(stage, w, h, 1);
      stillMade_ += made;
      shownMade_ = made == 0;
    } else {
      preparing_ = renderer_.prepareAhead(w, h);
    }
  }
  if (frameLog_) {
    char line[96];
    std::snprintf(line, sizeof line, "# still %.3f shown_pictures=%d spares=%zu\n",
                  engine_.clock().nowUs() / 1000.0, stillMade_, renderer_.spareCount(w, h));
    *frameLog_ << line << std::flush;
  }
  stillMade_ = 0;
  return false;
}

void SdlWindow::wake() {
  SDL_Event e;
  SDL_zero(e);
  e.type = wakeEvent_;
  SDL_PushEvent(&e);
}

void SdlWindow::toWindowStage(int wx, int wy, double& sx, double& sy) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  // Stretched to fill the window exactly, as the device settings ask.
  sx = wx * Stage::kWidth / std::max(1, w);
  sy = wy * Stage::kHeight / std::max(1, h);
}

void SdlWindow::pointer(int kind, double x, double y) {
  if (recorder_) recorder_->pointer(kPointerCommands[kind], x, y, engine_.clock().nowUs());
  Input& input = engine_.input();
  const Point p{x, y};
  if (kind == Press) input.press(p);
  if (kind == Move) input.move(p);
  if (kind == Release) input.release(p);
}

void SdlWindow::handle(const SDL_Event& e, const Hooks& hooks) {
  double x = 0, y = 0;
  if (e.type == wakeEvent_) {
    if (hooks.woken) hooks.woken();
    return;
  }
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      toWindowStage(e.button.x, e.button.y, x, y);
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? Press : Release, x, y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      toWindowStage(e.motion.x, e.motion.y, x, y);
      pointer(Move, x, y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // One finger is the pointer; touch coordinates are 0..1 across the window.
      const long long id = static_cast<long long>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = id;
      if (id != finger_) break;
      x = e.tfinger.x * Stage::kWidth;
      y = e.tfinger.y * Stage::kHeight;
      if (e.type == SDL_FINGERDOWN) pointer(Press, x, y);
      if (e.type == SDL_FINGERMOTION) pointer(Move, x, y);
      if (e.type == SDL_FINGERUP) {
        pointer(Release, x, y);
        finger_ = -1;
      }
      break;
    }
    case SDL_KEYDOWN:
      if (recorder_ && !e.key.repeat)
        recorder_->key(keyWord(e.key.keysym.sym), engine_.clock().nowUs());
      if (e.key.keysym.sym == SDLK_F11) toggleFullscreen();
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e, hooks);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (recorder_) recorder_->focus(false, engine_.clock().nowUs());
      if (hooks.persist) hooks.persist();
      break;
    case SDL_QUIT:
      if (recorder_) recorder_->quit(engine_.clock().nowUs());
      break;
    default:
      break;
  }
}

void SdlWindow::handleWindowEvent(const SDL_Event& e, const Hooks& hooks) {
  const int64_t now = engine_.clock().nowUs();
  switch (e.window.event) {
    case SDL_WINDOWEVENT_LEAVE:
      if (recorder_) recorder_->leave(now);
      engine_.input().leave();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (recorder_) recorder_->size(e.window.data1, e.window.data2, now);
      forceDraw_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      forceDraw_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (recorder_) recorder_->focus(true, now);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Both send the game to the background, and both save: one `focus out` each.
      if (recorder_) recorder_->focus(false, now);
      if (hooks.persist) hooks.persist();
      break;
    default:
      break;
  }
}

void SdlWindow::toggleFullscreen() {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  forceDraw_ = true;
}

void SdlWindow::updateCursor() {
  const bool hand = engine_.input().overButton();
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

bool SdlWindow::needsDraw(int w, int h) const {
  if (w <= 0 || h <= 0) return false;
  return forceDraw_ || w != drawnW_ || h != drawnH_ ||
         renderer_.changedSinceLastDraw(engine_.stage(), w, h);
}

std::vector<PixelRect> SdlWindow::drawPicture(unsigned char* pixels, int w, int h, int pitch) {
  if (forceDraw_ || w != drawnW_ || h != drawnH_) {
    renderer_.draw(engine_.stage(), pixels, w, h, pitch);
    return {};
  }
  // The buffer still holds the last picture: only what changed is drawn again.
  std::vector<PixelRect> changed = renderer_.drawChanges(engine_.stage(), pixels, w, h, pitch);
  if (changed.empty()) changed.push_back(PixelRect{0, 0, 1, 1});
  return changed;
}

void SdlWindow::drawn(int w, int h) {
  drawnW_ = w;
  drawnH_ = h;
  forceDraw_ = false;
  if (!shownFirst_) {
    shownFirst_ = true;
    engine_.trace().emit("first_picture", {{"width", w}, {"height", h}});
  }
}

#ifdef __EMSCRIPTEN__
void SdlWindow::draw() {
  if (canvas_.followCanvas()) forceDraw_ = true;
  const int w = canvas_.width(), h = canvas_.height();
  if (!needsDraw(w, h)) return;
  canvas_.show(drawPicture(canvas_.pixels(), w, h, canvas_.pitch()));
  drawn(w, h);
}
#else
void SdlWindow::draw() {
  // Cairo draws straight into the window's own 32-bit surface (xRGB, the layout of
  // Cairo's ARGB32): no GPU texture, no copy.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const int w = surface->w, h = surface->h;
  if (!needsDraw(w, h)) return;
  const int64_t startUs = steadyUs();
  // The pictures this picture needs and no frame ahead made (a change of view the player
  // just asked for), made side by side before it is drawn.
  renderer_.prepare(engine_.stage(), w, h);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::vector<PixelRect> changed;
  if (surface->format->BytesPerPixel == 4 && surface->format->Rmask == 0x00ff0000) {
    changed = drawPicture(static_cast<unsigned char*>(surface->pixels), w, h, surface->pitch);
  } else {
    // An unusual window format: draw into our own surface and let SDL convert.
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (own) {
      renderer_.draw(engine_.stage(), static_cast<unsigned char*>(own->pixels), w, h, own->pitch);
      SDL_BlitSurface(own, nullptr, surface, nullptr);
      SDL_FreeSurface(own);
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  const int64_t drawnUs = steadyUs();
  present(changed, w, h);
  logFrame(startUs, drawnUs, pixelsIn(changed, w, h));
  drawn(w, h);
}

void SdlWindow::present(const std::vector<PixelRect>& changed, int w, int h) {
  // Only the rectangles drawn again go to the screen; the rest of it still shows them.
  std::vector<SDL_Rect> rects;
  rects.reserve(changed.size());
  for (const PixelRect& r : changed) {
    const PixelRect in = r.intersect(PixelRect{0, 0, w, h});
    if (!in.empty()) rects.push_back(SDL_Rect{in.x, in.y, in.width, in.height});
  }
  if (changed.empty())
    SDL_UpdateWindowSurface(window_);
  else if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}
#endif

void SdlWindow::setFrameLog(std::ostream* log) {
  frameLog_ = log;
  if (frameLog_) *frameLog_ << "# at_ms draw_ms present_ms pixels_sent\n" << std::flush;
}

void SdlWindow::logFrame(int64_t startUs, int64_t drawnUs, long pixels) {
  if (!frameLog_) return;
  const int64_t endUs = steadyUs();
  char line[96];
  std::snprintf(line, sizeof line, "%.3f %.3f %.3f %ld\n", engine_.clock().nowUs() / 1000.0,
                (drawnUs - startUs) / 1000.0, (endUs - drawnUs) / 1000.0, pixels);
  *frameLog_ << line;
}

}  // namespace pv
