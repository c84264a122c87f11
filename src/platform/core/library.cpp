#include "platform/core/library.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

namespace pv {
namespace {

using json = nlohmann::json;

[[noreturn]] void fail(const std::string& file, const json& at, const std::string& what) {
  throw ContentError(file + ":" + std::to_string(lineOf(at)) + ": " + what);
}

// Refuses fields a reader does not know, so a typo never passes silently.
void onlyFields(const std::string& file, const json& o, std::initializer_list<const char*> known,
                const std::string& what) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    if (it.key() == kLineKey) continue;
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
      fail(file, o, what + " has an unknown field \"" + it.key() + "\"");
  }
}

double number(const std::string& file, const json& o, const char* key, double fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_number()) fail(file, o, std::string("\"") + key + "\" must be a number");
  return it->get<double>();
}

bool flag(const std::string& file, const json& o, const char* key, bool fallback) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) fail(file, o, std::string("\"") + key + "\" must be true or false");
  return it->get<bool>();
}

std::vector<double> numbers(const std::string& file, const json& o, const char* key, size_t count) {
  const json& v = o.at(key);
  if (!v.is_array() || (count && v.size() != count))
    fail(file, o,
         std::string("\"") + key + "\" must be a list of " +
             (count ? std::to_string(count) + " " : "") + "numbers");
  std::vector<double> out;
  for (const json& n : v) {
    if (!n.is_number()) fail(file, o, std::string("\"") + key + "\" must hold only numbers");
    out.push_back(n.get<double>());
  }
  return out;
}

Rect rectOf(const std::vector<double>& v) {
  return Rect{v[0], v[1], v[2], v[3]};
}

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
    if (!s.is_array() || s.size() != 2 || !s[0].is_number())
      fail(file, v, "a stop is [offset, \"#colour\"]");
    p.stops.push_back({s[0].get<double>(), parseColor(s[1], where)});
  }
  return p;
}

Transform parseTransform(const std::string& file, const json& o) {
  Transform t;
  t.x = number(file, o, "x", 0);
  t.y = number(file, o, "y", 0);
  const double scale = number(file, o, "scale", 1);
  t.scaleX = number(file, o, "scaleX", scale);
  t.scaleY = number(file, o, "scaleY", scale);
  t.rotation = number(file, o, "rotation", 0);
  t.alpha = number(file, o, "alpha", 1);
  t.visible = flag(file, o, "visible", true);
  return t;
}

Placement parsePlacement(const std::string& file, const json& o) {
  if (!o.is_object()) fail(file, o, "a placement is an object with a \"class\"");
  onlyFields(
      file, o,
      {"class", "name", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "visible"},
      "a placement");
  if (!o.contains("class") || !o["class"].is_string())
    fail(file, o, "a placement needs a \"class\" name");
  Placement p;
  p.className = o["class"].get<std::string>();
  if (o.contains("name")) {
    if (!o["name"].is_string()) fail(file, o, "\"name\" must be text");
    p.name = o["name"].get<std::string>();
  }
  p.transform = parseTransform(file, o);
  p.where = {file, lineOf(o)};
  return p;
}

std::shared_ptr<const std::vector<Shape>> parseShapes(const std::string& file, const json& list,
                                                      const json& owner) {
  if (!list.is_array()) fail(file, owner, "\"shapes\" must be a list");
  auto shapes = std::make_shared<std::vector<Shape>>();
  for (const json& s : list) shapes->push_back(parseShape(s, file));
  return shapes;
}

Keyframe parseKey(const std::string& file, const json& o) {
  if (!o.is_object()) fail(file, o, "a key is an object with \"at\"");
  onlyFields(file, o, {"at", "place", "shapes", "tween"}, "a key");
  Keyframe k;
  k.at = static_cast<int>(number(file, o, "at", 0));
  if (k.at < 1) fail(file, o, "a key needs \"at\", a frame from 1");
  if (o.contains("place")) k.place = parsePlacement(file, o["place"]);
  if (o.contains("shapes")) k.shapes = parseShapes(file, o["shapes"], o);
  k.tween = flag(file, o, "tween", false);
  k.where = {file, lineOf(o)};
  return k;
}

void numberRuns(const std::string& file, Layer& layer, int frames) {
  for (size_t i = 0; i < layer.keys.size(); ++i) {
    Keyframe& k = layer.keys[i];
    if (k.at > frames)
      fail(file, json{{kLineKey, k.where.line}},
           "key at frame " + std::to_string(k.at) + " is outside the clip's " +
               std::to_string(frames) + " frames");
    if (i > 0 && k.at <= layer.keys[i - 1].at)
      fail(file, json{{kLineKey, k.where.line}}, "keys of a layer must be in frame order");
    if (!k.place) continue;
    const Keyframe* prev = i > 0 ? &layer.keys[i - 1] : nullptr;
    const bool continues = prev && prev->place && prev->place->className == k.place->className &&
                           prev->place->name == k.place->name;
    k.run = continues ? prev->run : static_cast<int>(i);
  }
  for (size_t i = 0; i < layer.keys.size(); ++i) {
    const Keyframe& k = layer.keys[i];
    if (!k.tween) continue;
    const bool ok = k.place && i + 1 < layer.keys.size() && layer.keys[i + 1].run == k.run;
    if (!ok)
      fail(file, json{{kLineKey, k.where.line}},
           "a tween needs a next key placing the same class under the same name");
  }
}

std::unique_ptr<ClipClass> parseClass(const std::string& file, const std::string& name,
                                      const json& o) {
  if (!o.is_object()) fail(file, o, "class " + name + " must be an object");
  onlyFields(
      file, o,
      {"frames", "labels", "button", "mouseChildren", "clip", "shapes", "children", "layers"},
      "class " + name);
  auto cls = std::make_unique<ClipClass>();
  cls->name = name;
  cls->where = {file, lineOf(o)};
  cls->frames = static_cast<int>(number(file, o, "frames", 1));
  if (cls->frames < 1) fail(file, o, "class " + name + " needs at least one frame");
  cls->buttonMode = flag(file, o, "button", false);
  cls->mouseChildren = flag(file, o, "mouseChildren", true);
  if (o.contains("clip")) cls->clipRect = rectOf(numbers(file, o, "clip", 4));

  if (o.contains("labels")) {
    const json& labels = o["labels"];
    if (!labels.is_object()) fail(file, o, "\"labels\" maps label names to frames");
    std::set<int> used;
    for (auto it = labels.begin(); it != labels.end(); ++it) {
      if (it.key() == kLineKey) continue;
      if (!it->is_number_integer())
        fail(file, labels, "label " + it.key() + " needs a frame number");
      const int at = it->get<int>();
      if (at < 1 || at > cls->frames)
        fail(file, labels,
             "label " + it.key() + " is on frame " + std::to_string(at) + ", outside the clip's " +
                 std::to_string(cls->frames) + " frames");
      if (!used.insert(at).second) fail(file, labels, "two labels on frame " + std::to_string(at));
      cls->labels[it.key()] = at;
    }
  }

  // Shorthands for single-frame art: "shapes" and "children" hold for every frame.
  if (o.contains("shapes")) {
    Layer l{"shapes", {}};
    Keyframe k;
    k.shapes = parseShapes(file, o["shapes"], o);
    k.where = {file, lineOf(o)};
    l.keys.push_back(k);
    cls->layers.push_back(std::move(l));
  }
  if (o.contains("children")) {
    if (!o["children"].is_array()) fail(file, o, "\"children\" must be a list of placements");
    for (const json& c : o["children"]) {
      Layer l{"child", {}};
      Keyframe k;
      k.place = parsePlacement(file, c);
      k.where = k.place->where;
      l.keys.push_back(k);
      cls->layers.push_back(std::move(l));
    }
  }
  if (o.contains("layers")) {
    if (!o["layers"].is_array()) fail(file, o, "\"layers\" must be a list");
    for (const json& lj : o["layers"]) {
      if (!lj.is_object()) fail(file, o, "a layer is an object with \"keys\"");
      onlyFields(file, lj, {"name", "keys"}, "a layer");
      Layer l;
      l.name = lj.value("name", "");
      if (!lj.contains("keys") || !lj["keys"].is_array()) fail(file, lj, "a layer needs \"keys\"");
      for (const json& kj : lj["keys"]) l.keys.push_back(parseKey(file, kj));
      cls->layers.push_back(std::move(l));
    }
  }
  for (Layer& l : cls->layers) numberRuns(file, l, cls->frames);
  return cls;
}

}  // namespace

Color parseColor(const json& v, const std::string& where) {
  auto bad = [&] {
    return ContentError(where + ": a colour is \"#rrggbb\" or \"#rrggbbaa\", not " + v.dump());
  };
  if (!v.is_string()) throw bad();
  const std::string s = v.get<std::string>();
  if (s.size() != 7 && s.size() != 9) throw bad();
  if (s[0] != '#' || !std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(c); }))
    throw bad();
  auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0; };
  return Color{byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0};
}

std::vector<PathStep> parsePathData(const std::string& d, const std::string& where) {
  std::vector<PathStep> steps;
  std::istringstream in(d);
  std::string token;
  std::vector<std::string> tokens;
  for (char c : d) {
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

  static const std::map<char, std::pair<PathStep::Op, size_t>> ops = {
      {'M', {PathStep::Op::Move, 2}},
      {'L', {PathStep::Op::Line, 2}},
      {'C', {PathStep::Op::Cubic, 6}},
      {'Q', {PathStep::Op::Quad, 4}},
      {'Z', {PathStep::Op::Close, 0}}};
  size_t i = 0;
  while (i < tokens.size()) {
    auto op = ops.find(static_cast<char>(std::toupper(tokens[i][0])));
    if (tokens[i].size() != 1 || op == ops.end())
      throw ContentError(where + ": path step \"" + tokens[i] + "\" is not one of M L C Q Z");
    ++i;
    do {  // a step letter may be followed by several sets of numbers
      PathStep s{op->second.first, {}};
      for (size_t n = 0; n < op->second.second; ++n, ++i) {
        if (i >= tokens.size()) throw ContentError(where + ": path ends inside a step");
        try {
          size_t used = 0;
          s.args.push_back(std::stod(tokens[i], &used));
          if (used != tokens[i].size()) throw std::invalid_argument(tokens[i]);
        } catch (const std::exception&) {
          throw ContentError(where + ": \"" + tokens[i] + "\" in a path is not a number");
        }
      }
      steps.push_back(s);
    } while (op->second.second > 0 && i < tokens.size() &&
             !std::isalpha(static_cast<unsigned char>(tokens[i][0])));
  }
  if (!steps.empty() && steps.front().op != PathStep::Op::Move)
    throw ContentError(where + ": a path starts with M");
  return steps;
}

Shape parseShape(const json& v, const std::string& file) {
  if (!v.is_object()) fail(file, v, "a shape is an object");
  onlyFields(file, v,
             {"rect", "rrect", "ellipse", "circle", "poly", "path", "line", "text", "emoji", "fill",
              "stroke", "width", "join", "box", "at", "font", "size", "color", "align"},
             "a shape");
  const std::string where = file + ":" + std::to_string(lineOf(v));
  Shape s;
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
    s.box = Rect{n[0] - n[2], n[1] - n[3], 2 * n[2], 2 * n[3]};
  } else if (v.contains("circle")) {  // centre and radius
    auto n = numbers(file, v, "circle", 3);
    s.kind = Shape::Kind::Ellipse;
    s.box = Rect{n[0] - n[2], n[1] - n[2], 2 * n[2], 2 * n[2]};
  } else if (v.contains("poly") || v.contains("line")) {
    const char* key = v.contains("poly") ? "poly" : "line";
    auto n = numbers(file, v, key, 0);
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
    s.size = number(file, v, "size", 56);
    s.box = Rect{at[0] - s.size / 2, at[1] - s.size / 2, s.size, s.size};
  } else {
    fail(file, v,
         "a shape needs one of rect, rrect, ellipse, circle, poly, path, line, text, emoji");
  }

  if (v.contains("fill")) s.fill = parsePaint(v["fill"], file, v);
  if (v.contains("stroke")) {
    Stroke st;
    st.paint = parsePaint(v["stroke"], file, v);
    st.width = number(file, v, "width", 2);
    if (v.contains("join")) {
      static const std::map<std::string, LineJoin> joins = {
          {"miter", LineJoin::Miter}, {"round", LineJoin::Round}, {"bevel", LineJoin::Bevel}};
      auto j = joins.find(v.value("join", ""));
      if (j == joins.end()) fail(file, v, "\"join\" is miter, round or bevel");
      st.join = j->second;
    }
    s.stroke = st;
  }
  if (s.kind == Shape::Kind::Text) {
    s.font = v.value("font", s.font);
    s.size = number(file, v, "size", 16);
    if (v.contains("color")) s.color = parseColor(v["color"], where);
    static const std::map<std::string, TextAlign> aligns = {
        {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
    auto a = aligns.find(v.value("align", "left"));
    if (a == aligns.end()) fail(file, v, "\"align\" is left, center or right");
    s.align = a->second;
  }
  if (s.kind == Shape::Kind::Line && !s.stroke) fail(file, v, "a line needs a \"stroke\"");
  return s;
}

void Library::loadText(const std::string& text, const std::string& file) {
  const json doc = parseJsonWithLines(text, file);
  if (!doc.is_object()) throw ContentError(file + ":1: a library file is an object");
  onlyFields(file, doc, {"classes"}, "a library file");
  if (!doc.contains("classes") || !doc["classes"].is_object())
    fail(file, doc, "a library file needs \"classes\"");
  const json& classes = doc["classes"];
  for (auto it = classes.begin(); it != classes.end(); ++it) {
    if (it.key() == kLineKey) continue;
    if (auto old = classes_.find(it.key()); old != classes_.end())
      fail(file, *it, "class " + it.key() + " is already defined at " + old->second->where.str());
    classes_[it.key()] = parseClass(file, it.key(), *it);
  }
}

void Library::loadFile(const std::string& path) {
  loadText(readTextFile(path), path);
}

void Library::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw ContentError(folder + ":0: is not a readable folder");
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) throw ContentError(folder + ":0: cannot be listed: " + ec.message());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) loadFile(f.string());
  check();
}

void Library::check() const {
  for (const auto& [name, cls] : classes_)
    for (const Layer& l : cls->layers)
      for (const Keyframe& k : l.keys)
        if (k.place && !find(k.place->className))
          throw ContentError(k.place->where.str() + ": class " + name + " places unknown class " +
                             k.place->className);
}

const ClipClass* Library::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

}  // namespace pv
