#include "shell/content_check.h"

#include "platform/core/library.h"

namespace pv {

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
  checkNoticeBanner(library);
  checkNoticeBanner(library, "HintCard");
}

namespace {

// The class a clip places under `name` on any of its frames, or null.
const ClipClass* placedClass(const Library& library, const ClipClass& cls, const char* name) {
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
