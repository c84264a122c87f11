#include "shell/content_check.h"

#include "platform/core/library.h"

namespace pv {
namespace {

// A child the screens' scripts reach by name, on every frame from `from` to `to` of its
// parent's class (0: the last).
struct ScriptChild {
  const char* parent;
  const char* name;
  int from, to;
};

const ScriptChild kScriptChildren[] = {
    {"AdMobExample", "continuebtn", 9, 9},  // the title's buttons
    {"AdMobExample", "Playgame1", 9, 9},
    {"AdMobExample", "Playgame2", 15, 15},  // the instructions' Play
    {"AdMobExample", "gameMc1", 23, 0},     // the ad overlay, from the play page on
    {"AdMobExample", "scoremc", 30, 30},    // the end screen's score
    {"Imgs", "Playgame1", 1, 1},            // the pop-up's buttons
    {"Imgs", "continuebtn", 1, 1},
    {"TapToContinue", "con", 102, 102},  // the hand waiting for a tap
};

// What `cls` places under `name` on `frame`, or null.
const Placement* placedOn(const ClipClass& cls, const std::string& name, int frame) {
  for (const Layer& layer : cls.layers) {
    const int key = layer.keyAt(frame);
    if (key < 0) continue;
    const auto& place = layer.keys[static_cast<size_t>(key)].place;
    if (place && place->name == name) return &*place;
  }
  return nullptr;
}

void checkScriptChildren(const Library& library) {
  for (const ScriptChild& c : kScriptChildren) {
    const ClipClass* parent = library.find(c.parent);
    if (!parent) continue;  // the classes made by code are checked on their own
    const int to = c.to ? c.to : parent->frames;
    for (int frame = c.from; frame <= to; ++frame)
      if (!placedOn(*parent, c.name, frame))
        throw ContentError(parent->where.str() + ": " + parent->name + " needs a clip named " +
                           c.name + " on frame " + std::to_string(frame));
  }
  const ClipClass* root = library.find("AdMobExample");
  const Placement* scoremc = root ? placedOn(*root, "scoremc", 30) : nullptr;
  const ClipClass* display = scoremc ? library.find(scoremc->className) : nullptr;
  if (!display) return;
  for (int i = 1; i <= 5; ++i)
    if (!placedOn(*display, "L" + std::to_string(i), 1))
      throw ContentError(display->where.str() + ": " + display->name + " needs a clip named L" +
                         std::to_string(i) + " on frame 1");
}

}  // namespace

void checkShellContent(const Library& library) {
  const ClipClass* root = library.find("AdMobExample");
  if (!root) return;  // another root (the engine demo)
  static const std::pair<const char*, int> labels[] = {
      {"start", 9}, {"inst", 15}, {"gamepage", 23}, {"cong", 30}};
  for (const auto& [label, frame] : labels)
    if (root->frameOf(label) != frame)
      throw ContentError(root->where.str() + ": AdMobExample needs the label \"" + label +
                         "\" on frame " + std::to_string(frame));
  for (const char* made : {"Imgs", "IntroMovie", "game_41", "NoticeBanner", "HintCard"})
    if (!library.has(made))
      throw ContentError(root->where.str() + ": the screens need a clip class named " + made);
  checkScriptChildren(library);
  checkNoticeBanner(library);
  checkNoticeBanner(library, "HintCard");
}

namespace {

// The class a clip places under `name` on any of its frames, or null.
const ClipClass* placedClass(const Library& library, const ClipClass& cls, const char* name) {
  // The first placement with this name decides, in layer order and then key order.
  for (const Layer& layer : cls.layers)
    for (const Keyframe& key : layer.keys)
      if (key.place && key.place->name == name) return library.find(key.place->className);
  return nullptr;
}

}  // namespace

void checkNoticeBanner(const Library& library, const char* className) {
  const ClipClass* banner = library.find(className);
  if (!banner) return;
  auto fail = [](const ClipClass& cls, const std::string& what) {
    throw ContentError(cls.where.str() + ": " + cls.name + " " + what);
  };
  const int shown = banner->frameOf("shown"), leave = banner->frameOf("leave");
  if (shown < 1 || leave <= shown || leave >= banner->frames)
    fail(*banner, "needs the labels \"shown\" and \"leave\", in that order, before its last frame");
  if (shown - 1 != banner->frames - leave)
    fail(*banner, "must slide out in as many frames as it slides in");
  const ClipClass* note = placedClass(library, *banner, "note");
  if (!note) fail(*banner, "needs a clip named note");
  const ClipClass* line = placedClass(library, *note, "line");
  if (!line) fail(*note, "needs a clip named line");
  int texts = 0;
  for (const Layer& layer : line->layers)
    for (const Keyframe& key : layer.keys)
      if (key.shapes)
        for (const Shape& s : *key.shapes) texts += s.kind == Shape::Kind::Text;
  if (line->frames != 1 || texts != 1) fail(*line, "must be one frame with one text shape");
}

void checkSounds(const std::set<std::string>& sounds, const std::string& folder) {
  for (const char* name : kEffectSounds)
    if (!sounds.count(name)) throw ContentError(folder + ":0: no sound named " + name);
  if (!sounds.count(kMusic)) throw ContentError(folder + ":0: no music named " + kMusic);
}

}  // namespace pv
