#pragma once
// The headless browser: opens nothing, writes {"ev":"url","url":"..."} to the trace for
// every address it would have opened and keeps the list. Refused addresses are reported
// on `log` and neither traced nor kept.

#include <iostream>
#include <string>
#include <vector>

#include "platform/core/browser.h"
#include "platform/core/trace.h"

namespace pv {

class RecordingBrowser : public Browser {
 public:
  explicit RecordingBrowser(Trace& trace, std::ostream& log = std::cerr)
      : trace_(trace), log_(log) {}

  void open(const std::string& url) override;
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  Trace& trace_;
  std::ostream& log_;
  std::vector<std::string> opened_;
};

}  // namespace pv
