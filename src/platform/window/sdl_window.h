#pragma once
// The desktop front end: an SDL window that shows the stage stretched to fill it, drawn
// at the window's own resolution, and turns mouse and touch into the engine's pointer
// events. The loop sleeps until the next timer or content frame is due and draws only
// when something changed, so a still screen costs next to nothing.

#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace pv {

class Engine;
class Renderer;

class SdlWindow {
 public:
  struct Config {
    int width = 1200, height = 720;
    bool fullscreen = false;
    std::string title = "Plumvale";
  };

  // Opens the window; throws std::runtime_error with SDL's reason when it cannot.
  SdlWindow(Engine& engine, Renderer& renderer, const Config& config);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Runs until the window is closed (or the engine asks to quit). `persist` runs when
  // the window goes to the background and once at the end, so progress is never left
  // only in memory; `afterFirstPicture` once the first picture is on screen.
  void run(const std::function<void()>& persist, const std::function<void()>& afterFirstPicture);

 private:
  void handle(const SDL_Event& e, const std::function<void()>& persist);
  void pointer(int kind, double stageX, double stageY);
  void toWindowStage(int wx, int wy, double& sx, double& sy) const;
  void draw();
  void toggleFullscreen();
  void updateCursor();

  Engine& engine_;
  Renderer& renderer_;
  SDL_Window* window_ = nullptr;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  int drawnW_ = 0, drawnH_ = 0;
  bool forceDraw_ = true;
  bool handShown_ = false;
  bool shownFirst_ = false;
  long long finger_ = -1;  // the finger that acts as the pointer
};

}  // namespace pv
