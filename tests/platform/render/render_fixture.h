#pragma once
// Small scenes for the renderer's tests: a library written inline, its class "Scene" put
// on a stage, drawn into an image whose pixels the tests probe.

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace pv::testing {

// An unpremultiplied pixel, 0..255.
struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
  int maxChannelDiff(const Rgba& o) const;
  // How far the colour is from grey: 0 for black, white and greys.
  int saturation() const;
};
std::ostream& operator<<(std::ostream& out, const Rgba& p);

// An owned ARGB32 image.
class Image {
 public:
  Image(int width, int height);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  cairo_surface_t* surface() const { return surface_; }
  int width() const;
  int height() const;
  Rgba at(int x, int y) const;
  // The largest difference of any channel of any pixel (premultiplied bytes).
  int maxDiff(const Image& other) const;
  // The share (0..1) of pixels with some channel differing by more than `by`.
  double shareDiffering(const Image& other, int by) const;
  // Pixels inside the rectangle whose colour differs from `ground` by more than `by`.
  int countDiffering(int x, int y, int w, int h, const Rgba& ground, int by = 24) const;

 private:
  // Per pixel, the largest difference of any channel.
  std::vector<int> channelDiffs(const Image& other) const;
  cairo_surface_t* surface_;
};

// An output size, for tests run at several.
struct SizeCase {
  int width, height;
};
std::ostream& operator<<(std::ostream& out, const SizeCase& s);

inline const Rgba kBlack{0, 0, 0, 255};  // the ground under the stage

// A striped, outlined badge, the class "Badge" (a library entry, without braces).
inline constexpr const char* kBadgeClass = R"(
  "Badge": {"shapes": [
    {"ellipse": [-40, -30, 80, 60], "fill": {"linear": [-40, 0, 40, 0],
      "stops": [[0, "#e0a030"], [1, "#6040c0"]]}, "stroke": "#201010", "width": 3},
    {"rect": [-30, -4, 60, 8], "fill": "#f0f0f0"}]})";
// New art for a badge made of it: its stripe turns red.
void redrawBadge(DisplayObject& badge);

// The window's buffer, drawn into by one renderer: only what changed is drawn again.
class Window {
 public:
  Window(Renderer& renderer, const SizeCase& size)
      : renderer_(renderer), image_(size.width, size.height) {}
  void draw(const DisplayObject& stage);
  // What the window does between frames: the next frame's pictures made ahead.
  int prepare(const DisplayObject& stage) {
    return renderer_.prepare(stage, image_.width(), image_.height());
  }
  const Image& image() const { return image_; }

 private:
  Renderer& renderer_;
  Image image_;
};

// Engine, library and the "Scene" clip on stage. `classes` is the body of "classes".
class Scene {
 public:
  explicit Scene(const std::string& classes);
  Clip& clip() { return *clip_; }
  DisplayObject::Ptr child(const std::string& name) const { return clip_->childByName(name); }
  Stage& stage() { return engine_.stage(); }
  Engine& engine() { return engine_; }

 private:
  Engine engine_;
  std::shared_ptr<Clip> clip_;
};

// One scene of one shape on a white full-stage ground.
std::string oneShape(const std::string& shapeJson);

std::unique_ptr<Image> render(Renderer& renderer, const DisplayObject& stage, int width = 800,
                              int height = 480);
std::unique_ptr<Image> render(const DisplayObject& stage, int width = 800, int height = 480);

// Expects the colour within `tolerance` in every channel.
::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 3);

}  // namespace pv::testing
