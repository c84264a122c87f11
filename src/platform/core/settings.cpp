/*
 * Builds a table from setting name to value and origin, stopping at the first fault with a throw.
 * load hands the file's text to parse, which checks the names in both directions: an entry must be
 * a wanted name, and a wanted name must have an entry. get and origin read through find, which
 * throws for a name not in the table. set only overwrites an existing entry, so overrides can
 * never add a name.
 */
#include "platform/core/settings.h"

#include <algorithm>

#include "platform/core/echo.h"
#include "platform/core/json_lines.h"
#include "platform/core/utf8.h"

namespace pv {
namespace {

using json = nlohmann::json;

std::string at(const std::string& file, int line) {
  return file + ":" + std::to_string(line);
}

}  // namespace

Settings Settings::load(const std::string& path, const std::vector<std::string>& names) {
  return parse(readTextFile(path), path, names);
}

Settings Settings::parse(const std::string& text, const std::string& file,
                         const std::vector<std::string>& names) {
  const json doc = parseJsonWithLines(text, file);
  if (!doc.is_object())
    throw ContentError(at(file, 1) + ": a settings file is an object of NAME: {\"value\": TEXT}");
  Settings s;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // The key that holds line numbers sits among the settings, so it must be passed over before
    // the name check, which would refuse it as unknown.
    if (it.key() == kLineKey) continue;
    const std::string& name = it.key();
    const json& entry = *it;
    // An entry that is not an object has no line of its own, so its fault is reported at the line
    // of the whole document.
    const std::string where = at(file, entry.is_object() ? lineOf(entry) : lineOf(doc));
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw ContentError(where + ": unknown setting " + echoed(name));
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
  for (const std::string& name : names)
    if (!s.values_.count(name))
      throw ContentError(at(file, lineOf(doc)) + ": setting " + name + " is missing");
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
  // The same test as in parse, so an override is held to the rule for text in the file.
  const std::string problem = textProblem(value);
  if (!problem.empty())
    throw SettingsError("--set " + name + ": the value is not plain text: " + problem);
  it->second = Value{value, "--set"};
}

void Settings::apply(const std::map<std::string, std::string>& overrides) {
  // Overrides go in by name order; if one throws, those before it stay applied.
  for (const auto& [name, value] : overrides) set(name, value);
}

}  // namespace pv
