#include "platform/render/glyph_cache.h"

#include <algorithm>

namespace pv {
namespace {

// Emoji are shaped once at this size and scaled to their box, so one layout serves an
// item in the room, in an inventory slot and in the fly-in.
constexpr double kEmojiLayoutPx = 100;
constexpr const char* kEmojiFamily = "Noto Color Emoji";
// A game shows a bounded set of strings; past this many something is generating text
// (a timer, a counter), and starting afresh keeps memory flat.
constexpr size_t kMaxLayouts = 2048;

Rect toRect(const PangoRectangle& r) {
  return Rect{static_cast<double>(r.x) / PANGO_SCALE, static_cast<double>(r.y) / PANGO_SCALE,
              static_cast<double>(r.width) / PANGO_SCALE,
              static_cast<double>(r.height) / PANGO_SCALE};
}

std::string keyOf(const Shape& s) {
  if (s.kind == Shape::Kind::Emoji) return "e\x1f" + s.text;
  return "t\x1f" + s.font + "\x1f" + std::to_string(s.size) + "\x1f" + std::to_string(s.box.width) +
         "\x1f" + std::to_string(static_cast<int>(s.align)) + "\x1f" + s.text;
}

}  // namespace

GlyphCache::GlyphCache() {
  context_ = pango_font_map_create_context(pango_cairo_font_map_get_default());
  // Unhinted, unrounded metrics: glyph positions scale with the output instead of
  // snapping to the pixels of one size, and the window and the shots agree.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(context_, FALSE);
}

GlyphCache::~GlyphCache() {
  for (auto& [key, laid] : layouts_) g_object_unref(laid.layout);
  g_object_unref(context_);
}

const GlyphCache::Laid& GlyphCache::layoutFor(const Shape& shape) {
  const std::string key = keyOf(shape);
  if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxLayouts) {
    for (auto& [k, laid] : layouts_) g_object_unref(laid.layout);
    layouts_.clear();
  }

  const bool emoji = shape.kind == Shape::Kind::Emoji;
  PangoLayout* layout = pango_layout_new(context_);
  PangoFontDescription* font =
      pango_font_description_from_string(emoji ? kEmojiFamily : shape.font.c_str());
  pango_font_description_set_absolute_size(font,
                                           (emoji ? kEmojiLayoutPx : shape.size) * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  pango_layout_set_text(layout, shape.text.c_str(), -1);
  if (!emoji) {
    static const PangoAlignment aligns[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER,
                                            PANGO_ALIGN_RIGHT};
    pango_layout_set_width(layout, static_cast<int>(std::max(0.0, shape.box.width) * PANGO_SCALE));
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_alignment(layout, aligns[static_cast<int>(shape.align)]);
  }
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  return layouts_[key] = Laid{layout, toRect(ink), toRect(logical)};
}

GlyphPlacement GlyphCache::place(const Shape& shape) {
  const Laid& laid = layoutFor(shape);
  GlyphPlacement p;
  p.layout = laid.layout;
  const Rect& box = shape.box;
  if (shape.kind == Shape::Kind::Emoji) {
    // The glyph's picture, not its advance box, fills the square: every item reads at
    // the size the art asks for, and never spills out of the box it is hit by.
    const double side = std::max(laid.ink.width, laid.ink.height);
    p.scale = side > 0 ? shape.size / side : 1;
    const double cx = box.x + box.width / 2, cy = box.y + box.height / 2;
    p.x = cx - (laid.ink.x + laid.ink.width / 2) * p.scale;
    p.y = cy - (laid.ink.y + laid.ink.height / 2) * p.scale;
  } else {
    // Vertically centred in the box; the layout's width does the alignment.
    p.x = box.x;
    p.y = box.y + (box.height - laid.logical.height) / 2 - laid.logical.y;
  }
  p.layoutInk = laid.ink;
  p.ink = Rect{p.x + laid.ink.x * p.scale, p.y + laid.ink.y * p.scale, laid.ink.width * p.scale,
               laid.ink.height * p.scale};
  return p;
}

}  // namespace pv
