#pragma once
// `HintsUsedDisplay`: the end screen's line under the score, "Hints used: N", N read from
// the save when the screen shows. The score itself does not depend on it.

#include "platform/core/clip.h"

namespace pv {

class HintsUsedDisplay : public Clip {
 public:
  HintsUsedDisplay(Engine& engine, const ClipClass& cls);
};

}  // namespace pv
