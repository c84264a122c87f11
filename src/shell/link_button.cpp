/*
 * Maps the link clip classes to their settings and opens the matching address in the browser on a
 * tap. The address is worked out at the tap, from the settings or, for the walkthrough, from the
 * Gamevar record.
 */
#include "shell/link_button.h"

#include "platform/core/browser.h"
#include "shell/game_settings.h"
#include "state/gamevar.h"

namespace pv {

const LinkRow kLinkRows[7] = {
    {"Symbol179_322", kWalkThroughUrl, true},
    {"Symbol108copy2_329", "Store_game1", false},
    {"Symbol127copy2_331", "Store_game2", false},
    {"Symbol3copy7_333", "Store_game3", false},
    {"Symbol4copy5_335", "Store_game4", false},
    {"Symbol99copy3_327", "Store_game5", false},
    {"Symbsaffsol1copy8_324", "Store_developer", false},
};

// Row, browser and settings are kept as references, so they must outlive the button.
LinkButton::LinkButton(Engine& engine, const ClipClass& cls, const LinkRow& row, Browser& browser,
                       const Settings& settings)
    : Clip(engine, cls), row_(row), browser_(browser), settings_(settings) {
  addFrameScript(
      1, [this] { on(EventType::Tap, "enaClick", [this](PointerEvent&) { openAddress(); }); });
}

std::string LinkButton::address() const {
  if (row_.walkthrough) return Gamevar::instance().WalkThrough_url.value_or("");
  return settings_.get(row_.setting);
}

void LinkButton::openAddress() {
  browser_.open(address());
}

}  // namespace pv
