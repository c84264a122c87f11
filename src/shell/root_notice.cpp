// The root clip's notice banner: one at a time, above every screen, made when the first
// line comes and gone when it has slid away.

#include "platform/core/engine.h"
#include "shell/admob_example.h"
#include "shell/notice_banner.h"

namespace pv {

void AdMobExample::showNotice(const std::string& text) {
  auto banner = notice_.lock();
  if (!banner || banner->parent() != this) {
    banner = std::dynamic_pointer_cast<NoticeBanner>(engine().create("NoticeBanner"));
    if (!banner) return;  // the start-up check makes sure it is one
    banner->setPosition(Stage::kWidth / 2, 0);
    notice_ = banner;
  }
  addChild(banner);  // on top of everything, also what was added since it came
  banner->show(text);
}

}  // namespace pv
