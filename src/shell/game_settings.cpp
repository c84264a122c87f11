/*
 * Loads the game's settings against the names in kSettingDefs and checks the shape of the service
 * identifiers among them. Both loaders pass the same name list to Settings, which does the
 * reading. checkServiceIds then takes the definitions in order, looks up the pattern for a
 * setting's form and turns a mismatch into a one-line problem that names the service concerned. It
 * judges the shape alone, not whether a service knows the id, and leaves it to the caller to act
 * on the result.
 */
#include "shell/game_settings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/echo.h"

namespace pv {
namespace {

std::vector<std::string> settingNames() {
  std::vector<std::string> names;
  for (const SettingDef& d : kSettingDefs) names.emplace_back(d.name);
  return names;
}

// The shape of an identifier, one character a position: '#' a decimal digit, '*' a
// hexadecimal digit, anything else itself.
struct IdForm {
  SettingForm form;
  IdService service;
  const char* pattern;
  const char* description;
};

// A pattern is matched position by position, so its length is also the required length. A form
// without a row here is skipped by checkServiceIds.
const IdForm kIdForms[] = {
    {SettingForm::AdUnitId, IdService::Ads, "ca-app-pub-################/##########",
     "an ad-unit id (ca-app-pub-, 16 digits, /, 10 digits)"},
    {SettingForm::PushAppId, IdService::Push, "********-****-****-****-************",
     "a push app id (UUID 8-4-4-4-12 in hexadecimal)"},
    {SettingForm::SenderNumber, IdService::Push, "############", "a sender number (12 digits)"},
};

// The cast matters: std::isdigit and std::isxdigit are undefined for negative values, which a
// non-ASCII byte gives where char is signed.
bool fits(char c, char slot) {
  const auto u = static_cast<unsigned char>(c);
  if (slot == '#') return std::isdigit(u) != 0;
  if (slot == '*') return std::isxdigit(u) != 0;
  return c == slot;
}

// Why `value` does not have the pattern's shape, or "" when it does.
std::string mismatch(const std::string& value, const std::string& pattern) {
  // The shared length is compared first, so a wrong character is reported ahead of a wrong length.
  // Against twelve '#', "12a" gives "character 3 is ... where a digit belongs", while "123" gives
  // "3 characters where 12 belong".
  const size_t n = std::min(value.size(), pattern.size());
  for (size_t i = 0; i < n; ++i) {
    if (fits(value[i], pattern[i])) continue;
    const char slot = pattern[i];
    const std::string wanted = slot == '#'   ? "a digit"
                               : slot == '*' ? "a hexadecimal digit"
                                             : echoed(std::string(1, slot));
    return "character " + std::to_string(i + 1) + " is " + echoed(std::string(1, value[i])) +
           " where " + wanted + " belongs";
  }
  if (value.size() != pattern.size())
    return std::to_string(value.size()) + " characters where " + std::to_string(pattern.size()) +
           " belong";
  return "";
}

}  // namespace

Settings loadGameSettings(const std::string& path) {
  return Settings::load(path, settingNames());
}

Settings parseGameSettings(const std::string& text, const std::string& file) {
  return Settings::parse(text, file, settingNames());
}

std::vector<SettingProblem> checkServiceIds(const Settings& settings) {
  std::vector<SettingProblem> problems;
  for (const SettingDef& d : kSettingDefs) {
    auto form = std::find_if(std::begin(kIdForms), std::end(kIdForms),
                             [&](const IdForm& f) { return f.form == d.form; });
    if (form == std::end(kIdForms)) continue;  // links are checked where they are opened
    const std::string& value = settings.get(d.name);
    const std::string why = mismatch(value, form->pattern);
    if (why.empty()) continue;
    // One problem at most per setting, in table order, since mismatch stops at the first
    // difference.
    problems.push_back({d.name, form->service,
                        settings.origin(d.name) + ": " + d.name + " " + echoed(value) + " is not " +
                            form->description + ": " + why});
  }
  return problems;
}

}  // namespace pv
