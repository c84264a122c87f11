/*
 * Records permitted addresses in memory and in the trace, without opening a page.
 */
#include "platform/services/recording_browser.h"

#include "platform/services/web_address.h"

namespace pv {

void RecordingBrowser::open(const std::string& url) {
  if (!mayOpenWebAddress(url, log_)) return;
  opened_.push_back(url);
  trace_.emit("url", {{"url", url}});
}

}  // namespace pv
