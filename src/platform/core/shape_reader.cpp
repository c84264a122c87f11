/*
 * Turns JSON values from content into colours, paints, path steps and shapes, throwing at the
 * first fault. appendShape has parseShape build one shape, then stores it or its moved copies.
 * parseShape reads the geometry first, since that settles the kind, then the paints, then the
 * fields that only text has. Paints go through parsePaint and path text through parsePathData;
 * colours end in parseColor. A colour or a path is bare text without a line, so callers pass down
 * the place of the object around it.
 */
#include "platform/core/shape_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "platform/core/content_fields.h"
#include "platform/core/echo.h"
#include "platform/core/shape_variants.h"

namespace pv {
namespace {

using namespace fields;

// UTF-8 characters (bytes that do not continue a character).
size_t characters(const std::string& text) {
  // A byte whose top two bits are 10 continues a character and is not counted. For example, the
  // two bytes C3 A9 count as one: C3 masked gives C0, A9 masked gives 80.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The owner is the object that holds the paint; it supplies the line for colour faults, since a
// paint may be plain text.
Paint parsePaint(const json& v, const std::string& file, const json& owner) {
  Paint p;
  const std::string where = file + ":" + std::to_string(lineOf(owner));
  if (v.is_string()) {
    p.color = parseColor(v, where);
    return p;
  }
  if (!v.is_object()) fail(file, owner, "a paint is a colour \"#rrggbb\" or a gradient object");
  onlyFields(file, v, {"linear", "radial", "stops"}, "a gradient");
  if (v.contains("linear")) {
    auto c = numbers(file, v, "linear", 4);
    p.kind = Paint::Kind::Linear;
    p.x0 = c[0], p.y0 = c[1], p.x1 = c[2], p.y1 = c[3];
  } else if (v.contains("radial")) {
    auto c = numbers(file, v, "radial", 3);
    p.kind = Paint::Kind::Radial;
    p.cx = c[0], p.cy = c[1], p.radius = c[2];
  } else {
    fail(file, v, "a gradient needs \"linear\" or \"radial\"");
  }
  if (!v.contains("stops") || !v["stops"].is_array() || v["stops"].size() < 2)
    fail(file, v, "a gradient needs at least two \"stops\"");
  for (const json& s : v["stops"]) {
    // The offset is held to the same range as an opacity; the colour half of the stop is checked
    // by parseColor below.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number() ||
        !rangeProblem(s[0].get<double>(), kAlpha).empty())
      fail(file, v, "a stop is [offset from 0 to 1, \"#colour\"]");
    p.stops.push_back({s[0].get<double>(), parseColor(s[1], where)});
  }
  return p;
}

}  // namespace

Color parseColor(const json& v, const std::string& where) {
  auto bad = [&] {
    return ContentError(where + ": a colour is \"#rrggbb\" or \"#rrggbbaa\", not " +
                        echoedValue(v));
  };
  if (!v.is_string()) throw bad();
  const std::string s = v.get<std::string>();
  // Seven characters are the # and three pairs of digits; nine add a pair for opacity.
  if (s.size() != 7 && s.size() != 9) throw bad();
  if (s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c); }))
    throw bad();
  // Reads two hex digits as a fraction of 255. "#ff8000" gives 255/255 = 1, 128/255 = about 0.502
  // and 0, with opacity 1 because the fourth pair is absent.
  auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0; };
  return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0};
}

std::vector<PathStep> parsePathData(const std::string& d, const std::string& where) {
  std::vector<PathStep> steps;
  std::istringstream in(d);
  std::string token;
  std::vector<std::string> tokens;
  for (char c : d) {
    // A letter ends the number before it and stands as a token itself, so "M10,20L30 40" splits
    // into M, 10, 20, L, 30, 40. The letter e is left out so that a number such as 1e3 stays
    // whole. A minus sign does not split: "10-5" remains one token.
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
      if (!token.empty()) tokens.push_back(token), token.clear();
      tokens.push_back(std::string(1, c));
    } else if (c == ' ' || c == ',' || c == '\n' || c == '\t') {
      if (!token.empty()) tokens.push_back(token), token.clear();
    } else {
      token += c;
    }
  }
  if (!token.empty()) tokens.push_back(token);

  // Each step letter with its operation and how many numbers one step takes.
  static const std::map<char, std::pair<PathStep::Op, size_t>> ops = {
      {'M', {PathStep::Op::Move, 2}},
      {'L', {PathStep::Op::Line, 2}},
      {'C', {PathStep::Op::Cubic, 6}},
      {'Q', {PathStep::Op::Quad, 4}},
      {'Z', {PathStep::Op::Close, 0}}};
  size_t i = 0;
  while (i < tokens.size()) {
    // A small letter is looked up as its capital, and its numbers are stored as written, not as
    // offsets from the last point.
    auto op = ops.find(static_cast<char>(std::toupper(tokens[i][0])));
    if (tokens[i].size() != 1 || op == ops.end())
      throw ContentError(where + ": path step " + echoed(tokens[i]) + " is not one of M L C Q Z");
    ++i;
    // "L 1 2 3 4" becomes two Line steps of two numbers each. The count test in the loop's
    // condition matters for Z: it takes no numbers, so a number after it would otherwise repeat
    // the step without ever moving on. Instead that number is refused as a step letter.
    do {  // a step letter may be followed by several sets of numbers
      PathStep s{op->second.first, {}};
      for (size_t n = 0; n < op->second.second; ++n, ++i) {
        // Only running out of tokens ends here; a letter that comes too early, as in "L 1 Z", is
        // refused below as not being a number.
        if (i >= tokens.size()) throw ContentError(where + ": path ends inside a step");
        const std::optional<double> value = decimalNumber(tokens[i]);
        const std::string problem = value ? rangeProblem(*value, kCoordinate) : "is not a number";
        if (!problem.empty())
          throw ContentError(where + ": " + echoed(tokens[i]) + " in a path " + problem);
        s.args.push_back(*value);
      }
      steps.push_back(s);
    } while (op->second.second > 0 && i < tokens.size() &&
             !std::isalpha(static_cast<unsigned char>(tokens[i][0])));
  }
  // Checked once the whole text has been read, so a fault in a later step is reported before this
  // one. Empty text passes and gives no steps.
  if (!steps.empty() && steps.front().op != PathStep::Op::Move)
    throw ContentError(where + ": a path starts with M");
  return steps;
}

Shape parseShape(const json& v, const std::string& file) {
  if (!v.is_object()) fail(file, v, "a shape is an object");
  onlyFields(file, v, {"rect", "rrect", "ellipse", "circle", "poly",  "path",  "line",
                       "text", "emoji", "fill",    "stroke", "width", "join",  "box",
                       "at",   "font",  "size",    "color",  "align", "repeat"},
             "a shape");
  const std::string where = file + ":" + std::to_string(lineOf(v));
  Shape s;
  // The keys are tried in this order, and the first one present decides the kind.
  if (v.contains("rect")) {
    s.kind = Shape::Kind::Rect;
    s.box = rectOf(numbers(file, v, "rect", 4));
  } else if (v.contains("rrect")) {
    auto n = numbers(file, v, "rrect", 5);
    s.kind = Shape::Kind::RoundRect;
    s.box = rectOf(n);
    s.cornerRadius = n[4];
  } else if (v.contains("ellipse")) {  // centre and radii
    auto n = numbers(file, v, "ellipse", 4);
    s.kind = Shape::Kind::Ellipse;
    // The box runs from centre minus radii, twice the radii in size: [100, 50, 30, 20] gives x 70,
    // y 30, width 60, height 40.
    s.box = Rect{n[0] - n[2], n[1] - n[3], 2 * n[2], 2 * n[3]};
  } else if (v.contains("circle")) {  // centre and radius
    auto n = numbers(file, v, "circle", 3);
    s.kind = Shape::Kind::Ellipse;
    s.box = Rect{n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]};
  } else if (v.contains("poly") || v.contains("line")) {
    const char* key = v.contains("poly") ? "poly" : "line";
    auto n = numbers(file, v, key, 0);
    // At least two points, and no x without its y, which the loop below relies on when it reads
    // n[i + 1].
    if (n.size() < 4 || n.size() % 2) fail(file, v, std::string("\"") + key + "\" needs x,y pairs");
    s.kind = v.contains("poly") ? Shape::Kind::Polygon : Shape::Kind::Line;
    for (size_t i = 0; i < n.size(); i += 2) s.points.push_back({n[i], n[i + 1]});
  } else if (v.contains("path")) {
    if (!v["path"].is_string()) fail(file, v, "\"path\" is SVG-like text: M x y L x y C ... Z");
    s.kind = Shape::Kind::Path;
    s.path = parsePathData(v["path"].get<std::string>(), where);
  } else if (v.contains("text")) {
    if (!v["text"].is_string()) fail(file, v, "\"text\" must be text");
    if (!v.contains("box")) fail(file, v, "text needs a \"box\" [x, y, width, height]");
    s.kind = Shape::Kind::Text;
    s.text = v["text"].get<std::string>();
    s.box = rectOf(numbers(file, v, "box", 4));
  } else if (v.contains("emoji")) {
    if (!v["emoji"].is_string()) fail(file, v, "\"emoji\" must be text");
    if (!v.contains("at")) fail(file, v, "an emoji needs \"at\" [centre x, centre y]");
    s.kind = Shape::Kind::Emoji;
    s.text = v["emoji"].get<std::string>();
    auto at = numbers(file, v, "at", 2);
    // The size is needed already here because the box is built from it: at [100, 100] with the
    // default 56, the box starts at (72, 72).
    s.size = number(file, v, "size", 56, kSize);
    s.box = Rect{at[0] - s.size / 2, at[1] - s.size / 2, s.size, s.size};
  } else {
    fail(file, v,
         "a shape needs one of rect, rrect, ellipse, circle, poly, path, line, text, emoji");
  }

  // The limit counts characters, not bytes, so accented text gets the same room as plain text.
  if (s.isGlyph() && characters(s.text) > kMaxTextLength)
    fail(file, v,
         "a text of " + std::to_string(characters(s.text)) + " characters is longer than the " +
             std::to_string(kMaxTextLength) + " allowed");
  if (v.contains("fill")) s.fill = parsePaint(v["fill"], file, v);
  if (v.contains("stroke")) {
    Stroke st;
    st.paint = parsePaint(v["stroke"], file, v);
    st.width = number(file, v, "width", 2, kSize);
    if (v.contains("join")) {
      static const std::map<std::string, LineJoin> joins = {
          {"miter", LineJoin::Miter}, {"round", LineJoin::Round}, {"bevel", LineJoin::Bevel}};
      auto j = joins.find(text(file, v, "join", ""));
      if (j == joins.end()) fail(file, v, "\"join\" is miter, round or bevel");
      st.join = j->second;
    }
    s.stroke = st;
  }
  if (s.kind == Shape::Kind::Text) {
    s.font = text(file, v, "font", s.font);
    s.size = number(file, v, "size", 16, kSize);
    if (v.contains("color")) s.color = parseColor(v["color"], where);
    static const std::map<std::string, TextAlign> aligns = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    auto a = aligns.find(text(file, v, "align", "left"));
    if (a == aligns.end()) fail(file, v, "\"align\" is left, center or right");
    s.align = a->second;
  }
  // A line is an open polyline, so a fill alone is not accepted for it.
  if (s.kind == Shape::Kind::Line && !s.stroke) fail(file, v, "a line needs a \"stroke\"");
  return s;
}

void appendShape(const json& v, const std::string& file, std::vector<Shape>& out) {
  // The shape is parsed in full before anything is added, and the repeat is checked before the
  // first copy, so a fault leaves the list as it was.
  const Shape shape = parseShape(v, file);
  if (!v.contains("repeat")) {
    out.push_back(shape);
    return;
  }
  // The stripes of a wall, the tiles of a floor: a few dozen at most.
  constexpr NumberRange kCopies{2, 200, true};
  const std::vector<double> r = numbers(file, v, "repeat", 3);  // count, dx, dy
  const std::string problem = rangeProblem(r[0], kCopies);
  if (!problem.empty())
    fail(file, v,
         "the count of \"repeat\" [count, dx, dy] " + problem + ", not " + v["repeat"][0].dump());
  // The range check above comes first, so the count is between 2 and 200 when it is converted.
  const int count = static_cast<int>(r[0]);
  // The first copy is the shape itself, as i is 0: a rect at x 5 with "repeat" [3, 10, 0] lands at
  // 5, 15 and 25. Each offset is multiplied out from the original, so rounding does not build up
  // from copy to copy.
  for (int i = 0; i < count; ++i) out.push_back(movedBy(shape, i * r[1], i * r[2]));
}

}  // namespace pv
