#pragma once
// What the demo ad network shows: a full-screen panel standing in for an interstitial,
// with a big close button, and a 320 x 50 strip standing in for a banner. Both are
// drawn with plain shapes at the stage's 800 x 480 scale.
//
// Instance names (for scripts and tests): the panel "adPanel", its close button
// "adClose", the banner "adBanner".

#include <memory>

#include "platform/core/ad_service.h"
#include "platform/core/display_object.h"

namespace pv {

inline constexpr char kAdPanelName[] = "adPanel";
inline constexpr char kAdCloseName[] = "adClose";
inline constexpr char kAdBannerName[] = "adBanner";
inline constexpr double kBannerWidth = 320, kBannerHeight = 50;

// The panel, covering the stage; its child kAdCloseName is the close button.
std::shared_ptr<DisplayObject> makeInterstitialPanel();
// The strip, placed at the asked edges of the stage.
std::shared_ptr<DisplayObject> makeBannerStrip(HAlign h, VAlign v);

}  // namespace pv
