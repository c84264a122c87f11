/*
 * Makes new shapes from finished ones, by shifting coordinates or by swapping colours. Shapes are
 * taken by value and returned, so the caller's original stays as it was. A ColorMap is read once,
 * then applied to shape after shape; it remembers which changes have matched. unused therefore
 * means something only after all the shapes have gone through applied.
 */
#include "platform/core/shape_variants.h"

#include "platform/core/content_fields.h"
#include "platform/core/echo.h"
#include "platform/core/shape_reader.h"

namespace pv {

using namespace fields;

namespace {

// More changes than any palette of one piece of art needs.
constexpr size_t kMaxColorChanges = 32;

// Gradient points share the shape's space, so they must shift with it or the shading would slide
// across the art. The radius is a length and stays.
void movePaint(Paint& p, double dx, double dy) {
  p.x0 += dx, p.x1 += dx, p.cx += dx;
  p.y0 += dy, p.y1 += dy, p.cy += dy;
}

}  // namespace

Shape movedBy(Shape s, double dx, double dy) {
  s.box.x += dx;
  s.box.y += dy;
  for (Point& p : s.points) p.x += dx, p.y += dy;
  // Arguments are x,y pairs: a Cubic moves three points, a Close none.
  for (PathStep& step : s.path)
    for (size_t i = 0; i + 1 < step.args.size(); i += 2) step.args[i] += dx, step.args[i + 1] += dy;
  if (s.fill) movePaint(*s.fill, dx, dy);
  if (s.stroke) movePaint(s.stroke->paint, dx, dy);
  return s;
}

ColorMap ColorMap::read(const json& map, const std::string& file, const json& owner) {
  if (!map.is_object())
    fail(file, owner, "\"colors\" maps colours to colours: {\"#from\": \"#to\"}");
  const std::string where = file + ":" + std::to_string(lineOf(owner));
  ColorMap m;
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it.key() == kLineKey) continue;
    Change c;
    c.written = it.key();
    c.from = parseColor(json(it.key()), where);
    c.to = parseColor(*it, where);
    // parseColor has already refused anything but text, so reading it as a string here cannot
    // fail.
    if (it->get<std::string>().size() != it.key().size())
      fail(file, owner,
           "colour " + echoed(it.key()) + " changes to " + echoedValue(*it) +
               ": both \"#rrggbb\" or both \"#rrggbbaa\"");
    c.anyAlpha = it.key().size() == 7;
    m.changes_.push_back(c);
  }
  if (m.changes_.empty()) fail(file, owner, "\"colors\" needs at least one change");
  if (m.changes_.size() > kMaxColorChanges)
    fail(file, owner,
         "\"colors\" has " + std::to_string(m.changes_.size()) + " changes, more than the " +
             std::to_string(kMaxColorChanges) + " allowed");
  return m;
}

Color ColorMap::changed(const Color& c) {
  // The first match returns, and its result is not looked up again, so a map can swap two colours.
  for (Change& ch : changes_) {
    const bool same = c.r == ch.from.r && c.g == ch.from.g && c.b == ch.from.b &&
                      (ch.anyAlpha || c.a == ch.from.a);
    if (!same) continue;
    ch.used = true;
    return Color{ch.to.r, ch.to.g, ch.to.b, ch.anyAlpha ? c.a : ch.to.a};
  }
  return c;
}

void ColorMap::change(Paint& p) {
  // A gradient's own colour field is left out, since matching its default black would mark a
  // change as used.
  if (p.kind == Paint::Kind::Solid) p.color = changed(p.color);
  for (GradientStop& stop : p.stops) stop.color = changed(stop.color);
}

Shape ColorMap::applied(Shape s) {
  if (s.fill) change(*s.fill);
  if (s.stroke) change(s.stroke->paint);
  // Other kinds hold a default black here too, which must not count as a match for "#000000".
  if (s.kind == Shape::Kind::Text) s.color = changed(s.color);
  return s;
}

std::string ColorMap::unused() const {
  for (const Change& c : changes_)
    if (!c.used) return c.written;
  return "";
}

}  // namespace pv
