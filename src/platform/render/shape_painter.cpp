#include "platform/render/shape_painter.h"

#include <cstdio>

#include "platform/core/shape_geometry.h"

namespace pv {
namespace {

double mostStretchOf(const cairo_matrix_t& m) {
  double most = 0, least = 0;
  Matrix{m.xx, m.yx, m.xy, m.yy, 0, 0}.stretches(most, least);
  return most;
}

}  // namespace

void ShapePainter::paintPath(cairo_t* cr, const Paint& paint, bool stroke) {
  void (*draw)(cairo_t*) = stroke ? cairo_stroke_preserve : cairo_fill_preserve;
  if (paint.kind == Paint::Kind::Solid) {
    const Color& c = paint.color;
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    draw(cr);
    return;
  }
  double x1, y1, x2, y2;
  if (stroke)
    cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
  else
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  gradients_.paintPath(cr, paint, Rect{x1, y1, x2 - x1, y2 - y1}, draw);
}

void ShapePainter::paintGlyphs(cairo_t* cr, const Shape& shape) {
  const GlyphPlacement p = glyphs_.place(shape);
  if (shape.kind == Shape::Kind::Emoji) {
    paintEmoji(cr, shape, p);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_scale(cr, p.scale, p.scale);
  // Emoji glyphs carry their own colours; the colour only shows in a monochrome fallback.
  cairo_set_source_rgba(cr, shape.color.r, shape.color.g, shape.color.b, shape.color.a);
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, p.layout);
  cairo_restore(cr);
}

void ShapePainter::paintEmoji(cairo_t* cr, const Shape& shape, const GlyphPlacement& p) {
  const Color& c = shape.color;
  char colour[64];
  std::snprintf(colour, sizeof colour, "\x1f%.4f,%.4f,%.4f,%.4f", c.r, c.g, c.b, c.a);
  cairo_save(cr);
  cairo_translate(cr, p.x, p.y);
  cairo_scale(cr, p.scale, p.scale);
  cairo_matrix_t toOutput;
  cairo_get_matrix(cr, &toOutput);
  const EmojiImages::Level image = emoji_.imageOf(shape.text + colour, p.layout, p.layoutInk,
                                                  shape.color, mostStretchOf(toOutput));
  // From the layout's units to the image's pixels.
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, 1 / image.perPixel, 1 / image.perPixel);
  cairo_matrix_translate(&m, -image.x, -image.y);
  cairo_pattern_set_matrix(pattern, &m);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  // Only the glyph's own pixels: the filter's fringe stays inside the painted bounds.
  const Rect& ink = p.layoutInk;
  cairo_new_path(cr);
  cairo_rectangle(cr, ink.x, ink.y, ink.width, ink.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

void ShapePainter::paint(cairo_t* cr, const Shape& shape) {
  if (shape.isGlyph()) {
    if (!shape.text.empty()) paintGlyphs(cr, shape);
    return;
  }
  cairo_new_path(cr);
  traceShapePath(cr, shape);
  // A line is only ever stroked, as the hit test treats it.
  if (shape.fill && shape.kind != Shape::Kind::Line) {
    paintPath(cr, *shape.fill, false);
  }
  if (shape.stroke && shape.stroke->width > 0) {
    setStrokeStyle(cr, *shape.stroke);
    paintPath(cr, shape.stroke->paint, true);
  }
  cairo_new_path(cr);
  // Let go of a gradient image, whose pixels the next gradient reuses.
  cairo_set_source_rgb(cr, 0, 0, 0);
}

Rect ShapePainter::paintedBounds(const Shape& shape) {
  if (!shape.isGlyph()) return shapeBounds(shape);
  if (shape.text.empty()) return Rect{};
  return glyphs_.place(shape).ink;
}

}  // namespace pv
