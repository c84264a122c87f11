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
  for (const char* made : {"Imgs", "IntroMovie", "game_41"})
    if (!library.has(made))
      throw ContentError(root->where.str() + ": the screens need a clip class named " + made);
}

void checkSounds(const std::set<std::string>& sounds, const std::string& folder) {
  for (const char* name : kEffectSounds)
    if (!sounds.count(name)) throw ContentError(folder + ":0: no sound named " + name);
  if (!sounds.count(kMusic)) throw ContentError(folder + ":0: no music named " + kMusic);
}

}  // namespace pv
