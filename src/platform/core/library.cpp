/*
 * Turns JSON texts into the clip classes that find() hands out, in two stages. First each text is
 * parsed on its own into a Read, which holds its classes and the fault that stopped it, if any.
 * This stage touches no member of the library, so loadFolder can run it on several threads. Then
 * add() moves each Read into classes_ and variants_ on the calling thread and rethrows its fault.
 * check() comes last: it fills in the classes made like others and tests every placement, which
 * needs all the files to be in.
 */
#include "platform/core/library.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <thread>

#include "platform/core/content_fields.h"
#include "platform/core/echo.h"
#include "platform/core/placement_check.h"
#include "platform/core/shape_reader.h"

namespace pv {
namespace {

using namespace fields;

// "scale" is only the default for the two axes, and an axis given by itself wins: "scale" 2 with
// "scaleY" 3 gives scaleX 2 and scaleY 3.
Transform parseTransform(const std::string& file, const json& o) {
  Transform t;
  t.x = number(file, o, "x", 0);
  t.y = number(file, o, "y", 0);
  const double scale = number(file, o, "scale", 1, kScale);
  t.scaleX = number(file, o, "scaleX", scale, kScale);
  t.scaleY = number(file, o, "scaleY", scale, kScale);
  t.rotation = number(file, o, "rotation", 0);
  t.alpha = number(file, o, "alpha", 1, kAlpha);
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
  // Kept with the placement because check() reports an unknown class long after the JSON value is
  // gone.
  p.where = {file, lineOf(o)};
  return p;
}

// A list carries no line of its own, only objects do, so `owner`, the object around it, gives the
// line for the error. The result is shared and const: copies of a class point to the same shapes
// instead of repeating them.
std::shared_ptr<const std::vector<Shape>> parseShapes(const std::string& file, const json& list,
                                                      const json& owner) {
  if (!list.is_array()) fail(file, owner, "\"shapes\" must be a list");
  auto shapes = std::make_shared<std::vector<Shape>>();
  shapes->reserve(list.size());
  for (const json& s : list) appendShape(s, file, *shapes);
  shapes->shrink_to_fit();  // the art is held for the whole run: no room to spare
  return shapes;
}

Keyframe parseKey(const std::string& file, const json& o) {
  if (!o.is_object()) fail(file, o, "a key is an object with \"at\"");
  onlyFields(file, o, {"at", "place", "shapes", "tween"}, "a key");
  Keyframe k;
  k.at = wholeNumber(file, o, "at", 0, kFrame);
  // A missing "at" reads as 0, so this one test refuses both a key without a frame and a key at
  // frame 0.
  if (k.at < 1) fail(file, o, "a key needs \"at\", a frame from 1");
  if (o.contains("place")) k.place = parsePlacement(file, o["place"]);
  if (o.contains("shapes")) k.shapes = parseShapes(file, o["shapes"], o);
  k.tween = flag(file, o, "tween", false);
  k.where = {file, lineOf(o)};
  return k;
}

// Checks the keys' frames and gives each placing key its run: the index of the key that began an
// unbroken row of the same class under the same name. Keys placing A, A, B get runs 0, 0, 2. A key
// that places nothing ends the run, so A, nothing, A gives the last key run 2, not 0. `frames`
// must already be the clip's final count.
void numberRuns(const std::string& file, Layer& layer, int frames) {
  for (size_t i = 0; i < layer.keys.size(); ++i) {
    Keyframe& k = layer.keys[i];
    // The parsed JSON of the key is not at hand here, so a small object holding just the line
    // stands in for it in fail().
    if (k.at > frames)
      fail(file, json{{kLineKey, k.where.line}},
           "key at frame " + std::to_string(k.at) + " is outside the clip's " +
               std::to_string(frames) + " frames");
    // Equal frames are refused too: keys at 1, 5, 5 stop at the third.
    if (i > 0 && k.at <= layer.keys[i - 1].at)
      fail(file, json{{kLineKey, k.where.line}}, "keys of a layer must be in frame order");
    if (!k.place) continue;
    const Keyframe* prev = i > 0 ? &layer.keys[i - 1] : nullptr;
    const bool continues = prev && prev->place && prev->place->className == k.place->className &&
                           prev->place->name == k.place->name;
    k.run = continues ? prev->run : static_cast<int>(i);
  }
  // A second pass, because a tween is judged by the run of the key after it, which the first pass
  // has not set yet when it reaches the tween. A tween on the last key fails, having nothing to
  // move towards.
  for (size_t i = 0; i < layer.keys.size(); ++i) {
    const Keyframe& k = layer.keys[i];
    if (!k.tween) continue;
    const bool ok = k.place && i + 1 < layer.keys.size() && layer.keys[i + 1].run == k.run;
    if (!ok)
      fail(file, json{{kLineKey, k.where.line}},
           "a tween needs a next key placing the same class under the same name");
  }
}

// The other names a class is found by ("aliases": [...]): the same art, frames and labels.
std::vector<std::string> parseAliases(const std::string& file, const std::string& name,
                                      const json& o) {
  // No "aliases" gives an empty result, but an empty list is a fault. A name listed twice passes
  // here and is stopped by add(), which finds the first copy already in the library.
  std::vector<std::string> names;
  if (!o.contains("aliases")) return names;
  const json& list = o["aliases"];
  if (!list.is_array() || list.empty())
    fail(file, o, "\"aliases\" is a list of the class's other names");
  for (const json& a : list) {
    if (!a.is_string() || a.get<std::string>().empty())
      fail(file, o, "an alias is a class name, not " + echoedValue(a));
    if (a.get<std::string>() == name) fail(file, o, "class " + name + " is its own alias");
    names.push_back(a.get<std::string>());
  }
  return names;
}

// Builds one class from its JSON object. "frames" is read before labels and layers because both
// are checked against it. Layers are put together in a fixed order whatever the order in the text:
// "shapes", then one for each child, then "layers".
std::unique_ptr<ClipClass> parseClass(const std::string& file, const std::string& name,
                                      const json& o) {
  if (!o.is_object()) fail(file, o, "class " + name + " must be an object");
  auto cls = std::make_unique<ClipClass>();
  cls->name = name;
  cls->where = {file, lineOf(o)};
  if (o.contains("like")) {  // made by Library::makeVariants once every file is in
    onlyFields(file, o, {"like", "colors"}, "class " + name + ", made like another,");
    return cls;
  }
  onlyFields(file, o,
             {"frames", "labels", "button", "mouseChildren", "clip", "shapes", "children", "layers",
              "aliases"},
             "class " + name);
  cls->frames = wholeNumber(file, o, "frames", 1, kFrame);
  cls->buttonMode = flag(file, o, "button", false);
  cls->mouseChildren = flag(file, o, "mouseChildren", true);
  if (o.contains("clip")) cls->clipRect = rectOf(numbers(file, o, "clip", 4));

  if (o.contains("labels")) {
    const json& labels = o["labels"];
    if (!labels.is_object()) fail(file, o, "\"labels\" maps label names to frames");
    std::set<int> used;
    for (auto it = labels.begin(); it != labels.end(); ++it) {
      // The parser puts the line key into every object, this one included, so it must not be taken
      // for a label.
      if (it.key() == kLineKey) continue;
      if (!it->is_number_integer())
        fail(file, labels, "label " + echoed(it.key()) + " needs a frame number");
      // Compared as a double before the cast to int, so that a huge number is refused instead of
      // wrapping: 4294967297 cut to 32 bits would pass as frame 1.
      const double frame = it->get<double>();
      if (frame < 1 || frame > cls->frames)
        fail(file, labels,
             "label " + echoed(it.key()) + " is on frame " + it->dump() + ", outside the clip's " +
                 std::to_string(cls->frames) + " frames");
      const int at = static_cast<int>(frame);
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
    // Each child gets a layer with a single key, so children never share a run, even when two
    // place the same class under the same name.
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
      l.name = text(file, lj, "name", "");
      if (!lj.contains("keys") || !lj["keys"].is_array()) fail(file, lj, "a layer needs \"keys\"");
      for (const json& kj : lj["keys"]) l.keys.push_back(parseKey(file, kj));
      cls->layers.push_back(std::move(l));
    }
  }
  for (Layer& l : cls->layers) numberRuns(file, l, cls->frames);
  return cls;
}

// Runs job(0) .. job(count - 1) on a few threads, this one among them; on this one alone
// where no more can be had.
void sideBySide(size_t count, const std::function<void(size_t)>& job) {
  // The shared counter hands out each index once, to whichever thread asks next, so a long job
  // holds up one thread while the others go on. `job` must not throw: an exception leaving a
  // helper thread ends the program.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < count;) job(i);
  };
#ifdef __EMSCRIPTEN__
  work();  // the browser build has no threads
#else
  // The content's files are two dozen, the biggest a fifth of the whole: more readers
  // would wait on it.
  constexpr size_t kReaders = 6;
  // This thread counts as one reader: 20 files on 4 cores give wanted 4, so 3 helpers start.
  // hardware_concurrency() may return 0 when it is unknown; then no helper starts and this thread
  // does all the work.
  const size_t wanted = std::min<size_t>({count, kReaders, std::thread::hardware_concurrency()});
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < wanted) helpers.emplace_back(work);
  } catch (const std::system_error&) {  // fewer helpers, the same work
  }
  work();
  // The helpers use `next` and `job` by reference, so they must end before this function returns.
  for (std::thread& t : helpers) t.join();
#endif
}

}  // namespace

// One file's classes, read without the library so that files can be read side by side:
// each class in the file's order up to the first fault, and that fault (of a class, or of
// the file as a whole).
struct Library::Read {
  struct Class {
    std::string name;
    int line = 0;
    std::unique_ptr<ClipClass> cls;  // nullptr: `fault` stopped it
    std::optional<Variant> variant;  // a class made like another, still to be made
  };
  std::string file;
  std::vector<Class> classes;
  std::exception_ptr fault;
};

// Does not let a parsing fault out: it is stored beside the classes read before it, and add()
// throws it when this file's turn comes.
Library::Read Library::read(const std::string& text, const std::string& file) {
  Read read;
  read.file = file;
  try {
    const json doc = parseJsonWithLines(text, file);
    if (!doc.is_object()) throw ContentError(file + ":1: a library file is an object");
    onlyFields(file, doc, {"classes"}, "a library file");
    if (!doc.contains("classes") || !doc["classes"].is_object())
      fail(file, doc, "a library file needs \"classes\"");
    const json& classes = doc["classes"];
    // nlohmann::json keeps an object's keys sorted, so the classes are met in name order.
    for (auto it = classes.begin(); it != classes.end(); ++it) {
      if (it.key() == kLineKey) continue;
      // Listed before it is parsed, with no class yet, so that if parsing fails add() still sees
      // the name and can report a double definition first.
      read.classes.push_back({it.key(), lineOf(*it), nullptr, std::nullopt});
      Read::Class& c = read.classes.back();
      c.cls = parseClass(file, it.key(), *it);
      if (it->contains("like")) {
        c.variant = readVariant(file, it.key(), *it);
        continue;
      }
      // Refers to the class itself, which stays in place on the heap while the vector holding its
      // pointer moves.
      const ClipClass& original = *c.cls;  // the list grows below: `c` may move
      for (const std::string& alias : parseAliases(file, it.key(), *it)) {
        auto copy = std::make_unique<ClipClass>(original);
        copy->name = alias;
        read.classes.push_back({alias, lineOf(*it), std::move(copy), std::nullopt});
      }
    }
  } catch (...) {
    read.fault = std::current_exception();
  }
  return read;
}

// A name already taken is reported before the fault that stopped the same class. On a throw, the
// classes moved in before it stay in the library.
void Library::add(Read read) {
  for (Read::Class& c : read.classes) {
    if (auto old = classes_.find(c.name); old != classes_.end())
      throw ContentError(read.file + ":" + std::to_string(c.line) + ": class " + c.name +
                         " is already defined at " + old->second->where.str());
    if (!c.cls) break;
    classes_[c.name] = std::move(c.cls);
    if (c.variant) variants_.push_back(std::move(*c.variant));
  }
  if (read.fault) std::rethrow_exception(read.fault);
}

void Library::loadText(const std::string& text, const std::string& file) {
  add(read(text, file));
}

void Library::loadFile(const std::string& path) {
  loadText(readTextFile(path), path);
}

void Library::loadFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) throw ContentError(folder + ":0: is not a readable folder");
  std::vector<std::string> files;
  // If the folder cannot be opened, the iterator is at its end at once and the loop does nothing;
  // `ec` is tested after it.
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().extension() == ".json") files.push_back(e.path().string());
  if (ec) throw ContentError(folder + ":0: cannot be listed: " + ec.message());
  // A directory is listed in no fixed order; sorting makes the same content report the same first
  // fault on every run.
  std::sort(files.begin(), files.end());
  // One slot a file, made beforehand: each job writes only its own, so no lock is needed.
  std::vector<Read> reads(files.size());
  sideBySide(files.size(), [&](size_t i) {
    try {
      reads[i] = read(readTextFile(files[i]), files[i]);
    } catch (...) {  // the file cannot be read
      reads[i].file = files[i];
      reads[i].fault = std::current_exception();
    }
  });
  // Taken in by this thread alone, in name order: a fault in a.json is thrown before one in
  // b.json, even if b.json was read first.
  for (Read& r : reads) add(std::move(r));
#ifdef __GLIBC__
  // The readers' heaps held the files' parsed text, all of it gone now: give the pages back
  // (the heaps of threads that have ended are not trimmed by themselves).
  malloc_trim(0);
#endif
  check();
}

Library::Variant Library::readVariant(const std::string& file, const std::string& name,
                                      const json& o) {
  const json& like = o["like"];
  if (!like.is_string() || like.get<std::string>().empty())
    fail(file, o, "\"like\" names the class this one is made from");
  if (like.get<std::string>() == name) fail(file, o, "class " + name + " is made like itself");
  if (!o.contains("colors"))
    fail(file, o,
         "class " + name +
             " is made like another without \"colors\": the same art under another name is an "
             "alias");
  return {name, like.get<std::string>(), ColorMap::read(o["colors"], file, o), {file, lineOf(o)}};
}

// Fills in the classes that parseClass left with only a name and a place. `pending` keeps the
// names of all variants, also those made already, so a variant of a variant is refused whichever
// comes first.
void Library::makeVariants() {
  std::set<std::string> pending;
  for (const Variant& v : variants_) pending.insert(v.name);
  for (Variant& v : variants_) {
    const ClipClass* base = find(v.base);
    if (!base)
      throw ContentError(v.where.str() + ": class " + v.name + " is made like unknown class " +
                         v.base);
    if (pending.count(v.base))
      throw ContentError(v.where.str() + ": class " + v.name + " is made like " + v.base +
                         ", itself made like another: make it like that one");
    ClipClass made = *base;
    made.name = v.name;
    made.where = v.where;
    for (Layer& l : made.layers)
      for (Keyframe& k : l.keys) {
        if (!k.shapes) continue;
        // The copied key still points to the base's own list, so the recoloured shapes go into a
        // new one and the base keeps its colours.
        auto shapes = std::make_shared<std::vector<Shape>>();
        shapes->reserve(k.shapes->size());
        for (const Shape& s : *k.shapes) shapes->push_back(v.colors.applied(s));
        k.shapes = shapes;
      }
    // Asked after all shapes of all layers have gone through the map, since a colour may occur
    // only in the last one.
    if (const std::string unused = v.colors.unused(); !unused.empty())
      throw ContentError(v.where.str() + ": class " + v.name + " changes colour " + unused +
                         ", which no shape of " + v.base + " has");
    *classes_.at(v.name) = std::move(made);
  }
  // Emptied so that another check() does not make them again.
  variants_.clear();
}

// Variants come first because they copy their base's placements, which are then tested under the
// variant's name as well. checkPlacements relies on every placed class existing, so it runs last.
void Library::check() {
  makeVariants();
  for (const auto& [name, cls] : classes_)
    for (const Layer& l : cls->layers)
      for (const Keyframe& k : l.keys)
        if (k.place && !find(k.place->className))
          throw ContentError(k.place->where.str() + ": class " + name + " places unknown class " +
                             k.place->className);
  checkPlacements(classes_);
}

// Returns nullptr for an unknown name. The library owns the class; the pointer outlasts later
// loads, since add() never replaces an entry and makeVariants assigns into the existing object.
const ClipClass* Library::find(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

}  // namespace pv
