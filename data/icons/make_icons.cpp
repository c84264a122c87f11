// Makes the game's icons from its own art: the intro's cottage at night, its window just
// lit, cut to a square with rounded corners. Writes plumvale.svg (outlines and gradients
// kept) and plumvale-N.png for each size asked for.
//   make_icons CONTENT_DIR OUT_DIR SIZE...

#include <cairo-svg.h>
#include <cairo.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/tree_painter.h"

namespace pv {
namespace {

// What the icon shows: the intro's frame and the square of the stage cut from it.
struct IconView {
  const char* movie = "IntroMovie";
  int frame = 52;  // the camera moving in, the window just lit
  double left = 221, top = 24, side = 460;
  double corner = 0.16;  // radius of the corners, of the side
};

void drawIcon(cairo_t* cr, const DisplayObject& stage, const IconView& view, double side) {
  const double r = view.corner * side;
  cairo_new_sub_path(cr);
  cairo_arc(cr, side - r, r, r, -M_PI / 2, 0);
  cairo_arc(cr, side - r, side - r, r, 0, M_PI / 2);
  cairo_arc(cr, r, side - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_scale(cr, side / view.side, side / view.side);
  cairo_translate(cr, -view.left, -view.top);
  TreePainter painter;
  painter.paint(cr, stage);
}

void check(cairo_surface_t* surface, const std::string& path) {
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": " + cairo_status_to_string(cairo_surface_status(surface)));
}

void writePng(const DisplayObject& stage, const IconView& view, int size, const std::string& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr, stage, view, size);
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
  if (written != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(path + ": " + cairo_status_to_string(written));
}

void writeSvg(const DisplayObject& stage, const IconView& view, const std::string& path) {
  constexpr double kSide = 512;
  cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), kSide, kSide);
  check(surface, path);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  drawIcon(cr, stage, view, kSide);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  check(surface, path);
  cairo_surface_destroy(surface);
}

int run(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_icons CONTENT_DIR OUT_DIR SIZE...\n";
    return 2;
  }
  const std::string content = argv[1], out = argv[2];
  const IconView view;
  Engine engine;
  engine.library().loadFolder(content + "/library");
  auto movie = engine.create(view.movie);
  engine.stage().addChild(movie);
  // Played, not jumped to: the cottage's window lights on the cottage's own timeline.
  engine.runFrames(view.frame - 1);
  writeSvg(engine.stage(), view, out + "/plumvale.svg");
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) throw std::runtime_error(std::string("bad size ") + argv[i]);
    writePng(engine.stage(), view, size, out + "/plumvale-" + std::to_string(size) + ".png");
  }
  return 0;
}

}  // namespace
}  // namespace pv

int main(int argc, char** argv) {
  try {
    return pv::run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "make_icons: " << e.what() << "\n";
    return 1;
  }
}
