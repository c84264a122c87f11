#pragma once
// A recording replays only on the game it was made with, and with the seed it was
// played with: both are set up from its first line before the game starts.

#include "app/version.h"
#include "platform/headless/script.h"

namespace pv {

// Throws ScriptError when the recording was made with another version or content.
void setUpReplay(const ScriptCommand& recorded, const RunVersion& running);

}  // namespace pv
