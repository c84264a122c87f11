#pragma once
// A program's per-build values, by name: a settings file (JSON with comments, one
// {"value": "..."} per setting, so a fault can name its line) holds exactly the names the
// program has, and --set NAME=VALUE replaces one. Which names there are, and what forms
// their values take, the program says (the game's are in shell/game_settings.h).

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pv {

// A setting asked for or set by a name the program does not have.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Settings {
 public:
  // Reads a settings file that holds a value for each of `names`. Any fault throws
  // ContentError "file:line: what is wrong": unreadable file, broken JSON, unknown or
  // missing setting, a value that is not text.
  static Settings load(const std::string& path, const std::vector<std::string>& names);
  static Settings parse(const std::string& text, const std::string& file,
                        const std::vector<std::string>& names);

  // The value; a name the program does not have throws SettingsError naming it.
  const std::string& get(const std::string& name) const;
  // Where the value came from: "file:line" or "--set".
  const std::string& origin(const std::string& name) const;

  // Replaces a value (--set NAME=VALUE); an unknown name throws "unknown setting NAME".
  void set(const std::string& name, const std::string& value);
  void apply(const std::map<std::string, std::string>& overrides);

 private:
  struct Value {
    std::string text;
    std::string origin;
  };
  const Value& find(const std::string& name) const;

  std::map<std::string, Value> values_;
};

}  // namespace pv
