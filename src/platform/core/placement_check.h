#pragma once
// The limits of how clip classes place each other, checked once the whole library is
// in: no class places itself, directly or through others (making it would never end);
// chains of placements stay shallow; and one clip, with everything it places at any one
// time, stays a bounded number of objects.

#include <map>
#include <memory>
#include <string>

#include "platform/core/clip_class.h"

namespace pv {

inline constexpr int kMaxPlacementDepth = 32;  // the game's deepest chain is under ten
inline constexpr double kMaxObjects = 20000;   // its largest clip makes a few hundred

// Throws ContentError "file:line: what" at the first fault. Every placed class exists.
void checkPlacements(const std::map<std::string, std::unique_ptr<ClipClass>>& classes);

}  // namespace pv
