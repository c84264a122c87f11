/*
 * Checks the address first, so a refused one reaches neither the trace nor SDL.
 */
#include "platform/services/sdl_browser.h"

#include <SDL.h>

#include "platform/services/web_address.h"

namespace pv {

void SdlBrowser::open(const std::string& url) {
  if (!mayOpenWebAddress(url, log_)) return;
  trace_.emit("url", {{"url", url}});
  SDL_OpenURL(url.c_str());
}

}  // namespace pv
