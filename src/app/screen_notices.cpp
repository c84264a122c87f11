/*
 * Traces a notice, then shows it on the root clip or, when the weak pointer to that clip is unset
 * or expired, keeps it until showOn gets a live one.
 */
#include "app/screen_notices.h"

#include "platform/core/trace.h"
#include "shell/admob_example.h"

namespace pv {

void ScreenNotices::notice(SaveNotice kind, const std::string& text) {
  trace_.emit("notice", {{"kind", saveNoticeName(kind)}, {"text", text}});
  if (auto root = root_.lock())
    root->showNotice(text);
  else
    waiting_ = text;
}

void ScreenNotices::showOn(const std::shared_ptr<AdMobExample>& root) {
  root_ = root;
  if (root && waiting_) root->showNotice(*waiting_);
  if (root) waiting_.reset();
}

}  // namespace pv
