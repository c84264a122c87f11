#pragma once
// `tweenMc`, the copy of a picked-up item that flies into the bag: frame N shows item N.
// Its first frame stops it and takes it off pointer input, so it never takes a tap.

#include "platform/core/clip.h"

namespace pv {

class FlyInCopy : public Clip {
 public:
  FlyInCopy(Engine& engine, const ClipClass& cls);
};

}  // namespace pv
