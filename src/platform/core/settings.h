#pragma once
// The per-build values of the game: the two ad-unit ids, the push application id and
// sender number, the walkthrough link and the six store links. They live in
// content/settings.json (JSON with comments, one {"value": "..."} per setting, so a fault
// can name its line) and can be replaced on the command line with --set NAME=VALUE.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pv {

// A setting asked for or set by a name the game does not have.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SettingForm { AdUnitId, PushAppId, SenderNumber, Link };

struct SettingDef {
  const char* name;
  SettingForm form;
};

inline constexpr char kBannerId[] = "Banner_ID";
inline constexpr char kIntertialId[] = "Intertial_ID";
inline constexpr char kOneSignalAppId[] = "ONESIGNAL_APP_ID";
inline constexpr char kGcmProjectNumber[] = "GCM_PROJECT_NUMBER";
inline constexpr char kWalkThroughUrl[] = "WalkThrough_url";
// The store pages of the maker's five other games, then the maker's developer page.
inline constexpr const char* kStoreLinks[] = {"Store_game1", "Store_game2", "Store_game3",
                                              "Store_game4", "Store_game5", "Store_developer"};

// Every setting the game reads; a settings file holds exactly these.
inline constexpr SettingDef kSettingDefs[] = {
    {kBannerId, SettingForm::AdUnitId},        {kIntertialId, SettingForm::AdUnitId},
    {kOneSignalAppId, SettingForm::PushAppId}, {kGcmProjectNumber, SettingForm::SenderNumber},
    {kWalkThroughUrl, SettingForm::Link},      {"Store_game1", SettingForm::Link},
    {"Store_game2", SettingForm::Link},        {"Store_game3", SettingForm::Link},
    {"Store_game4", SettingForm::Link},        {"Store_game5", SettingForm::Link},
    {"Store_developer", SettingForm::Link},
};

class Settings {
 public:
  // Reads a settings file. Any fault throws ContentError "file:line: what is wrong":
  // unreadable file, broken JSON, unknown or missing setting, a value that is not text.
  static Settings load(const std::string& path);
  static Settings parse(const std::string& text, const std::string& file);

  // The value; a name the game does not have throws SettingsError naming it.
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

// The service a malformed identifier keeps from being initialised.
enum class IdService { Ads, Push };

struct SettingProblem {
  std::string name;
  IdService service;
  std::string message;  // one line: "origin: NAME "value" is not ...: why"
};

// Checks the forms of the four service identifiers: the ad-unit ids "ca-app-pub-",
// 16 digits, "/", 10 digits; the push app id a UUID 8-4-4-4-12 in hexadecimal; the sender
// number 12 digits. Empty when all four are well formed.
std::vector<SettingProblem> checkServiceIds(const Settings& settings);

}  // namespace pv
