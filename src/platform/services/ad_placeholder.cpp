#include "platform/services/ad_placeholder.h"

#include <nlohmann/json.hpp>

#include "platform/core/shape_reader.h"

namespace pv {
namespace {

// The art in the content library's shape format, so it reads like the rest of the game's.
const char* const kPanelArt = R"([
  {"rect": [0, 0, 800, 480], "fill": "#15151c"},
  {"rrect": [120, 130, 560, 220, 18], "fill": "#262633", "stroke": "#4a4a5e", "width": 2},
  {"text": "Advertisement — demo", "box": [120, 190, 560, 56], "size": 40,
   "font": "DejaVu Sans Bold", "color": "#e8e8f0", "align": "center"},
  {"text": "a stand-in for a full-screen ad", "box": [120, 262, 560, 30], "size": 20,
   "color": "#9a9ab0", "align": "center"}
])";

const char* const kCloseArt = R"([
  {"circle": [740, 60, 40], "fill": "#e8e8f0", "stroke": "#4a4a5e", "width": 3},
  {"line": [722, 42, 758, 78], "stroke": "#15151c", "width": 8},
  {"line": [758, 42, 722, 78], "stroke": "#15151c", "width": 8}
])";

const char* const kBannerArt = R"([
  {"rect": [0, 0, 320, 50], "fill": "#262633", "stroke": "#4a4a5e", "width": 2},
  {"text": "Ad — demo banner", "box": [0, 13, 320, 26], "size": 18,
   "font": "DejaVu Sans Bold", "color": "#e8e8f0", "align": "center"}
])";

Graphic::Shapes shapesOf(const char* art) {
  auto shapes = std::make_shared<std::vector<Shape>>();
  for (const auto& s : nlohmann::json::parse(art))
    shapes->push_back(parseShape(s, "ad placeholder"));
  return shapes;
}

// A named container holding one graphic, so a tap on the art targets the container.
std::shared_ptr<DisplayObject> piece(const char* name, const char* art) {
  auto o = std::make_shared<DisplayObject>();
  o->setName(name);
  o->addChild(std::make_shared<Graphic>(shapesOf(art)));
  return o;
}

// Where along the free room of the stage an edge puts the strip: 0, half or all of it.
double edgeShare(int alignIndex) {
  static const double shares[] = {0, 0.5, 1};
  return shares[alignIndex];
}

}  // namespace

std::shared_ptr<DisplayObject> makeInterstitialPanel() {
  auto panel = piece(kAdPanelName, kPanelArt);
  auto close = piece(kAdCloseName, kCloseArt);
  close->setButtonMode(true);
  panel->addChild(close);
  return panel;
}

std::shared_ptr<DisplayObject> makeBannerStrip(HAlign h, VAlign v) {
  auto strip = piece(kAdBannerName, kBannerArt);
  strip->setButtonMode(true);
  strip->setPosition(edgeShare(static_cast<int>(h)) * (Stage::kWidth - kBannerWidth),
                     edgeShare(static_cast<int>(v)) * (Stage::kHeight - kBannerHeight));
  return strip;
}

}  // namespace pv
