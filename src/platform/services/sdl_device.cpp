#include "platform/services/sdl_device.h"

#include <SDL.h>

#include "platform/services/recording_device.h"

namespace pv {

void SdlDevice::apply(DeviceSetting s) {
  traceDeviceSetting(trace_, s);
  switch (s) {
    case DeviceSetting::KeepAwake:
      // The hint covers a video subsystem started later; the call one already running.
      SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
      SDL_DisableScreenSaver();
      break;
    case DeviceSetting::LandscapeOnly:
      SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
      break;
    case DeviceSetting::StretchToFit:      // the window reads the request
    case DeviceSetting::NoFocusTraversal:  // no tab order on the desktop
      break;
  }
}

}  // namespace pv
