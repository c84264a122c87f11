#include "shell/notices.h"

#include "platform/core/engine.h"
#include "platform/core/fault.h"
#include "shell/notice_banner.h"

namespace pv {

void Notices::show(const std::string& text) {
  auto banner = banner_.lock();
  if (!banner || banner->parent() != &root_) {
    banner = std::dynamic_pointer_cast<NoticeBanner>(root_.engine().create("NoticeBanner"));
    if (!banner) {
      reportFault(root_.engine(), "the clip class NoticeBanner is not a notice banner");
      return;
    }
    banner->setPosition(Stage::kWidth / 2, 0);
    banner_ = banner;
  }
  root_.addChild(banner);  // on top of everything, also what was added since it came
  banner->show(text);
}

}  // namespace pv
