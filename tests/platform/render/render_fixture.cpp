/*
 * Builds small scenes from JSON, renders them into ARGB images and measures how far pixels differ.
 * A scene's classes are loaded and its clip put on the engine's stage, which is then drawn either
 * into a new image or, through a window, repeatedly into the same one. Comparisons between images
 * work on the stored premultiplied bytes, while checks against a named colour first undo the
 * premultiplication.
 */
#include "render_fixture.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace pv::testing {

int Rgba::maxChannelDiff(const Rgba& o) const {
  return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b), std::abs(a - o.a)});
}

// The spread between the strongest and weakest colour channel, ignoring alpha: 0 for any grey, 80
// for (122, 42, 54).
int Rgba::saturation() const {
  return std::max({r, g, b}) - std::min({r, g, b});
}

std::ostream& operator<<(std::ostream& out, const Rgba& p) {
  return out << "rgba(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

std::ostream& operator<<(std::ostream& out, const SizeCase& s) {
  return out << s.width << " x " << s.height;
}

Image::Image(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

Image::~Image() {
  cairo_surface_destroy(surface_);
}

int Image::width() const {
  return cairo_image_surface_get_width(surface_);
}
int Image::height() const {
  return cairo_image_surface_get_height(surface_);
}

// The point must lie inside the image. Colour is divided by alpha with rounding, so a stored 64 at
// alpha 128 reads as (64 * 255 + 64) / 128 = 128; at alpha 0 it reads as 0, which avoids the
// division.
Rgba Image::at(int x, int y) const {
  cairo_surface_flush(surface_);
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
  const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
  const int a = static_cast<int>(p >> 24);
  auto channel = [&](int shift) {
    const int c = static_cast<int>((p >> shift) & 0xff);
    return a == 0 ? 0 : (c * 255 + a / 2) / a;
  };
  return Rgba{channel(16), channel(8), channel(0), a};
}

// Gives one number per pixel, row by row: its largest byte difference, alpha included. This
// image's size and stride are used for both, so the two must have the same dimensions.
std::vector<int> Image::channelDiffs(const Image& other) const {
  cairo_surface_flush(surface_);
  cairo_surface_flush(other.surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  const unsigned char* a = cairo_image_surface_get_data(surface_);
  const unsigned char* b = cairo_image_surface_get_data(other.surface_);
  std::vector<int> diffs(static_cast<size_t>(width()) * height());
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x) {
      int& worst = diffs[static_cast<size_t>(y) * width() + x];
      for (int c = 0; c < 4; ++c) {
        const int at = y * stride + x * 4 + c;
        worst = std::max(worst, std::abs(a[at] - b[at]));
      }
    }
  return diffs;
}

// A pixel counts only when its difference exceeds `by`. In an 800 x 480 image, 3840 such pixels
// give 0.01.
double Image::shareDiffering(const Image& other, int by) const {
  const std::vector<int> diffs = channelDiffs(other);
  const auto differing = std::count_if(diffs.begin(), diffs.end(), [by](int d) { return d > by; });
  return static_cast<double>(differing) / static_cast<double>(diffs.size());
}

int Image::maxDiff(const Image& other) const {
  const std::vector<int> diffs = channelDiffs(other);
  return diffs.empty() ? 0 : *std::max_element(diffs.begin(), diffs.end());
}

// The rectangle is cut to the image first: x = -5 with w = 20 looks at columns 0 to 14.
int Image::countDiffering(int x, int y, int w, int h, const Rgba& ground, int by) const {
  int n = 0;
  for (int j = std::max(0, y); j < std::min(height(), y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width(), x + w); ++i)
      if (at(i, j).maxChannelDiff(ground) > by) ++n;
  return n;
}

// Takes the class entries without their enclosing braces; one must be named "Scene", as that is
// the class created.
Scene::Scene(const std::string& classes) {
  engine_.library().loadText("{\"classes\": {" + classes + "}}", "scene.json");
  engine_.library().check();
  clip_ = engine_.create("Scene");
  engine_.stage().addChild(clip_);
}

std::string oneShape(const std::string& shapeJson) {
  return R"("Scene": {"shapes": [{"rect": [0, 0, 800, 480], "fill": "#ffffff"}, )" + shapeJson +
         "]}";
}

// The image is new on each call but the renderer is the caller's, so pictures it keeps can serve
// the next call.
std::unique_ptr<Image> render(Renderer& renderer, const DisplayObject& stage, int width,
                              int height) {
  auto image = std::make_unique<Image>(width, height);
  renderer.draw(stage, image->surface());
  return image;
}

std::unique_ptr<Image> render(const DisplayObject& stage, int width, int height) {
  Renderer renderer;
  return render(renderer, stage, width, height);
}

::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance) {
  if (got.maxChannelDiff(want) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << got << ", want " << want << " (within " << tolerance << ")";
}

void Window::draw(const DisplayObject& stage) {
  cairo_surface_t* s = image_.surface();
  renderer_.drawChanges(stage, cairo_image_surface_get_data(s), image_.width(), image_.height(),
                        cairo_image_surface_get_stride(s));
  // The pixels were written through the raw pointer, so Cairo must be told before it uses the
  // surface again.
  cairo_surface_mark_dirty(s);
}

// The badge's first child must be a graphic whose last shape has a fill. The recoloured list goes
// in through setShapes.
void redrawBadge(DisplayObject& badge) {
  auto* art = badge.asClip()->children().front()->asGraphic();
  auto shapes = std::make_shared<std::vector<Shape>>(art->shapes());
  shapes->back().fill->color = Color{0.9, 0.1, 0.1, 1};
  art->setShapes(shapes);
}

}  // namespace pv::testing
