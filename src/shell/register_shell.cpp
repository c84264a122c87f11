/*
 * Ties clip class names to the code that builds them. Classes that need just the engine and the
 * clip class are added by type, while the root and the link buttons use lambdas that pass in
 * services as well.
 */
#include "shell/register_shell.h"

#include "platform/core/engine.h"
#include "shell/admob_example.h"
#include "shell/hints_used_display.h"
#include "shell/link_button.h"
#include "shell/notice_banner.h"
#include "shell/screen_clips.h"

namespace pv {

void registerShell(Behaviours& behaviours, ShellServices& services) {
  // Captured by reference: `services` must outlive the registered factories.
  behaviours.add("AdMobExample", [&services](Engine& e, const ClipClass& c) {
    return std::make_shared<AdMobExample>(e, c, services);
  });
  behaviours.add<IntroMovie>("IntroMovie");
  behaviours.add<Imgs>("Imgs");
  behaviours.add<TapToContinue>("TapToContinue");
  behaviours.add<Variant>("Variant");
  behaviours.add<Hotspot>("Hotspot");
  behaviours.add<AdOverlay>("AdOverlay");
  behaviours.add<NoticeBanner>("NoticeBanner");
  behaviours.add<HintsUsedDisplay>("HintsUsedDisplay");
  // `row` refers to an element of the static table, so the captured reference stays valid after
  // the loop.
  for (const LinkRow& row : kLinkRows)
    behaviours.add(row.className, [&services, &row](Engine& e, const ClipClass& c) {
      return std::make_shared<LinkButton>(e, c, row, services.browser, services.settings);
    });
}

}  // namespace pv
