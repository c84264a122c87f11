#pragma once
// The navigation arrows and the close-up back button: half transparent at rest, so the
// room shows through, and fully drawn while the pointer is over them or presses them.

#include "platform/core/clip.h"

namespace pv {

class NavArrow : public Clip {
 public:
  static constexpr double kRestAlpha = 0.6;

  NavArrow(Engine& engine, const ClipClass& cls);
};

}  // namespace pv
