#pragma once
// Every effect the game plays by name, and its music: the set the sound folder must
// provide.

namespace pv {

inline constexpr const char* kEffectSounds[] = {"Button",
                                                "arrowsnd",
                                                "objectpick",
                                                "itemcollect",
                                                "objhit",
                                                "doorsound",
                                                "boxopensound",
                                                "knife",
                                                "water",
                                                "lockopensound",
                                                "buttonlock",
                                                "puzzlerotatesound",
                                                "greatescapeAniensound",
                                                "GreatEscape"};
inline constexpr const char* kMusic = "sound1_bgm__3";

}  // namespace pv
