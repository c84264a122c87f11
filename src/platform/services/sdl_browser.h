#pragma once
// The system's web browser, through SDL_OpenURL. The address is also traced as
// {"ev":"url","url":"..."}, as headless runs do; refused addresses are reported on `log`.
// Whether a browser took the address is not examined: the game carries on either way.

#include <iostream>
#include <string>

#include "platform/core/browser.h"
#include "platform/core/trace.h"

namespace pv {

class SdlBrowser : public Browser {
 public:
  explicit SdlBrowser(Trace& trace, std::ostream& log = std::cerr) : trace_(trace), log_(log) {}

  void open(const std::string& url) override;

 private:
  Trace& trace_;
  std::ostream& log_;
};

}  // namespace pv
