#pragma once
// The small clips of the application screens, each a frame script or two: the intro
// movie, the confirmation pop-up, the tap-to-continue overlay, the variant clip, the
// invisible hotspot and the ad overlay.

#include "platform/core/clip.h"

namespace pv {

// Plays its 210 frames, then moves the root to the title.
class IntroMovie : public Clip {
 public:
  IntroMovie(Engine& engine, const ClipClass& cls);
};

// `Imgs`: made by the title's New game when a saved game exists; its buttons start a
// new game (`playfn1`) or continue (`playfn`).
class Imgs : public Clip {
 public:
  Imgs(Engine& engine, const ClipClass& cls);
};

// `conshet`: plays in, waits for a tap on `con`, plays out under the input lock and
// removes itself.
class TapToContinue : public Clip {
 public:
  TapToContinue(Engine& engine, const ClipClass& cls);
};

// Shows variant `palno` (1 to 5) of its art, chosen anew on every title.
class Variant : public Clip {
 public:
  Variant(Engine& engine, const ClipClass& cls);
};

// A fully transparent tap area with a hand cursor; the play screen routes taps on it
// by its instance name.
class Hotspot : public Clip {
 public:
  Hotspot(Engine& engine, const ClipClass& cls);
};

// The ad overlay `gameMc1`: its frames are looks that the ad events pick, so it rests
// on the one it shows instead of playing (an idle room then draws nothing).
class AdOverlay : public Clip {
 public:
  AdOverlay(Engine& engine, const ClipClass& cls);
};

}  // namespace pv
