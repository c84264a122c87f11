#pragma once
// Opening a web address in the external browser. Only http and https addresses are
// opened; every backend refuses anything else with one line on its log and opens
// nothing. Whether a browser then took the address is not examined. Backends live in
// platform/services: SdlBrowser (the system's browser) and RecordingBrowser (headless).

#include <string>

namespace pv {

class Browser {
 public:
  virtual ~Browser() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace pv
