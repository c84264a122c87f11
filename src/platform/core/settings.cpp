#include "platform/core/settings.h"

#include <algorithm>
#include <cctype>

#include "platform/core/echo.h"
#include "platform/core/json_lines.h"
#include "platform/core/utf8.h"

namespace pv {
namespace {

using json = nlohmann::json;

const SettingDef* defOf(const std::string& name) {
  for (const SettingDef& d : kSettingDefs)
    if (name == d.name) return &d;
  return nullptr;
}

std::string at(const std::string& file, int line) {
  return file + ":" + std::to_string(line);
}

// The shape of an identifier, one character a position: '#' a decimal digit, '*' a
// hexadecimal digit, anything else itself.
struct IdForm {
  SettingForm form;
  IdService service;
  const char* pattern;
  const char* description;
};

const IdForm kIdForms[] = {
    {SettingForm::AdUnitId, IdService::Ads, "ca-app-pub-################/##########",
     "an ad-unit id (ca-app-pub-, 16 digits, /, 10 digits)"},
    {SettingForm::PushAppId, IdService::Push, "********-****-****-****-************",
     "a push app id (UUID 8-4-4-4-12 in hexadecimal)"},
    {SettingForm::SenderNumber, IdService::Push, "############", "a sender number (12 digits)"},
};

bool fits(char c, char slot) {
  const auto u = static_cast<unsigned char>(c);
  if (slot == '#') return std::isdigit(u) != 0;
  if (slot == '*') return std::isxdigit(u) != 0;
  return c == slot;
}

// Why `value` does not have the pattern's shape, or "" when it does.
std::string mismatch(const std::string& value, const std::string& pattern) {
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

Settings Settings::load(const std::string& path) {
  return parse(readTextFile(path), path);
}

Settings Settings::parse(const std::string& text, const std::string& file) {
  const json doc = parseJsonWithLines(text, file);
  if (!doc.is_object())
    throw ContentError(at(file, 1) + ": a settings file is an object of NAME: {\"value\": TEXT}");
  Settings s;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() == kLineKey) continue;
    const std::string& name = it.key();
    const json& entry = *it;
    const std::string where = at(file, entry.is_object() ? lineOf(entry) : lineOf(doc));
    if (!defOf(name)) throw ContentError(where + ": unknown setting " + echoed(name));
    if (!entry.is_object())
      throw ContentError(where + ": setting " + name + " is written {\"value\": TEXT}");
    for (auto f = entry.begin(); f != entry.end(); ++f)
      if (f.key() != kLineKey && f.key() != "value")
        throw ContentError(where + ": setting " + name + " has an unknown field " +
                           echoed(f.key()));
    auto v = entry.find("value");
    if (v == entry.end()) throw ContentError(where + ": setting " + name + " has no \"value\"");
    if (!v->is_string())
      throw ContentError(where + ": the value of " + name + " must be text in quotes");
    const std::string problem = textProblem(v->get<std::string>());
    if (!problem.empty())
      throw ContentError(where + ": the value of " + name + " is not plain text: " + problem);
    s.values_[name] = Value{v->get<std::string>(), where};
  }
  for (const SettingDef& d : kSettingDefs)
    if (!s.values_.count(d.name))
      throw ContentError(at(file, lineOf(doc)) + ": setting " + d.name + " is missing");
  return s;
}

const Settings::Value& Settings::find(const std::string& name) const {
  auto it = values_.find(name);
  if (it == values_.end()) throw SettingsError("no setting named " + name);
  return it->second;
}

const std::string& Settings::get(const std::string& name) const {
  return find(name).text;
}

const std::string& Settings::origin(const std::string& name) const {
  return find(name).origin;
}

void Settings::set(const std::string& name, const std::string& value) {
  auto it = values_.find(name);
  if (it == values_.end()) throw SettingsError("unknown setting " + echoed(name));
  const std::string problem = textProblem(value);
  if (!problem.empty())
    throw SettingsError("--set " + name + ": the value is not plain text: " + problem);
  it->second = Value{value, "--set"};
}

void Settings::apply(const std::map<std::string, std::string>& overrides) {
  for (const auto& [name, value] : overrides) set(name, value);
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
    problems.push_back({d.name, form->service,
                        settings.origin(d.name) + ": " + d.name + " " + echoed(value) + " is not " +
                            form->description + ": " + why});
  }
  return problems;
}

}  // namespace pv
