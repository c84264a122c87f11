#include "platform/services/demo_ads_config.h"

#include <algorithm>
#include <cctype>
#include <sstream>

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

int milliseconds(const std::string& item, const std::string& digits) {
  const bool whole = !digits.empty() && digits.size() <= 9 &&
                     std::all_of(digits.begin(), digits.end(), [](char c) {
                       return std::isdigit(static_cast<unsigned char>(c));
                     });
  if (!whole)
    throw std::invalid_argument("demo ads: \"" + item + "\" needs a whole number of 0 or more");
  return std::stoi(digits);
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
    const std::string key = item.substr(0, eq);
    bool known = false;
    for (const NumberKey& k : kNumberKeys) {
      if (key != k.name) continue;
      if (eq == std::string::npos)
        throw std::invalid_argument("demo ads: \"" + item + "\" needs =NUMBER");
      config.*k.field = milliseconds(item, item.substr(eq + 1));
      known = true;
    }
    if (!known)
      throw std::invalid_argument("demo ads: unknown item \"" + item +
                                  "\" (load, present, dismiss, fail-every, fail-all)");
  }
  return config;
}

}  // namespace pv
