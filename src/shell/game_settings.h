#pragma once
// The game's per-build values: the two ad-unit ids, the push application id and sender
// number, the walkthrough link and the six store links. They live in
// content/settings.json; the platform's Settings reads and holds them.

#include <string>
#include <vector>

#include "platform/core/settings.h"

namespace pv {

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

// Every setting the game reads; its settings file holds exactly these.
inline constexpr SettingDef kSettingDefs[] = {
    {kBannerId, SettingForm::AdUnitId},        {kIntertialId, SettingForm::AdUnitId},
    {kOneSignalAppId, SettingForm::PushAppId}, {kGcmProjectNumber, SettingForm::SenderNumber},
    {kWalkThroughUrl, SettingForm::Link},      {"Store_game1", SettingForm::Link},
    {"Store_game2", SettingForm::Link},        {"Store_game3", SettingForm::Link},
    {"Store_game4", SettingForm::Link},        {"Store_game5", SettingForm::Link},
    {"Store_developer", SettingForm::Link},
};

// The game's settings file, read as Settings::load and Settings::parse read one.
Settings loadGameSettings(const std::string& path);
Settings parseGameSettings(const std::string& text, const std::string& file);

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
