/*
 * Splits the text at commas and writes each number into the config field that kNumberKeys pairs
 * with its key, so a new numeric option needs only a table row and a field. Empty items are
 * skipped, and a repeated key keeps its last value: "load=5,load=9" leaves 9.
 */
#include "platform/services/demo_ads_config.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/core/checked_number.h"

namespace pv {
namespace {

struct NumberKey {
  const char* name;
  int DemoAdsConfig::*field;
};

const NumberKey kNumberKeys[] = {
    {"load", &DemoAdsConfig::loadDelayMs},
    {"present", &DemoAdsConfig::presentAfterMs},
    {"dismiss", &DemoAdsConfig::autoDismissAfterMs},
    {"fail-every", &DemoAdsConfig::failEvery},
};

// An hour is far beyond any delay worth simulating.
int milliseconds(const std::string& key, const std::string& digits) {
  // The fail-every count passes through here too, so it shares the range of the delays; the upper
  // bound fits an int.
  return static_cast<int>(checkedNumber(digits, NumberRange{0, 3600000, true}, key));
}

}  // namespace

DemoAdsConfig parseDemoAdsConfig(const std::string& text) {
  DemoAdsConfig config;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    if (item.empty()) continue;
    if (item == "fail-all") {
      config.failAll = true;
      continue;
    }
    const auto eq = item.find('=');
    // Without '=', eq is npos and the key is the whole item, so a bare "load" is told it needs a
    // number instead of being called unknown.
    const std::string key = item.substr(0, eq);
    bool known = false;
    for (const NumberKey& k : kNumberKeys) {
      if (key != k.name) continue;
      if (eq == std::string::npos)
        throw std::invalid_argument("demo ads: \"" + item + "\" needs =NUMBER");
      config.*k.field = milliseconds(key, item.substr(eq + 1));
      known = true;
    }
    if (!known)
      throw std::invalid_argument("demo ads: unknown item \"" + item +
                                  "\" (load, present, dismiss, fail-every, fail-all)");
  }
  return config;
}

}  // namespace pv
