// The settings file: the shipped one is complete and well formed, faults in a file name
// their line, names are checked on the command line, and the four service identifiers
// are checked for their forms.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/json_lines.h"
#include "platform/services/web_address.h"
#include "shell/game_settings.h"

namespace pv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks loading, overriding and validating of settings, with the shipped file as the known good
// base. Fault tests rebuild that file one setting a line, damage a chosen line and compare the
// whole error text, so the line number reported is tested too. Identifier tests instead override
// one value in the loaded settings and expect checkServiceIds to return at most that one problem.
// Both therefore depend on the shipped file being well formed, which the first test establishes.
const std::string kShipped = PLUMVALE_CONTENT_DIR "/settings.json";

TEST(ShippedSettings, HoldEveryValueInItsForm) {
  const Settings s = loadGameSettings(kShipped);
  EXPECT_THAT(checkServiceIds(s), IsEmpty());
  EXPECT_EQ(s.get(kBannerId).size(), 38u);
  EXPECT_EQ(s.get(kIntertialId).size(), 38u);
  EXPECT_EQ(s.get(kOneSignalAppId).size(), 36u);
  EXPECT_EQ(s.get(kGcmProjectNumber).size(), 12u);
  std::vector<std::string> links{s.get(kWalkThroughUrl)};
  for (const char* name : kStoreLinks) links.push_back(s.get(name));
  for (const std::string& link : links)
    EXPECT_EQ(webAddressProblem(link), "") << link << " would not be opened";
  // Sorted in a copy so that equal links become neighbours; std::unique then returns end() only if
  // it found no duplicate. The walkthrough link is part of the comparison.
  std::vector<std::string> distinct = links;
  std::sort(distinct.begin(), distinct.end());
  EXPECT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end())
      << "every button opens its own page";
  EXPECT_THAT(s.origin(kBannerId), ::testing::MatchesRegex(".*/settings\\.json:[0-9]+"));
}

// A complete file, one setting a line: line 1 is "{", setting i is on line i + 2.
std::vector<std::string> goodLines() {
  // The order is that of kSettingDefs, and the tests below rely on it: index 0 is Banner_ID, 3 is
  // GCM_PROJECT_NUMBER and 5 is Store_game1. A change of order there moves the indices and the
  // line numbers expected here.
  std::vector<std::string> lines;
  const Settings shipped = loadGameSettings(kShipped);
  for (const SettingDef& d : kSettingDefs)
    lines.push_back(std::string("  \"") + d.name +
                    "\": {\"value\": " + nlohmann::json(shipped.get(d.name)).dump() + "},");
  lines.back().pop_back();  // no comma after the last
  return lines;
}

std::string fileOf(const std::vector<std::string>& lines) {
  std::string text = "{\n";
  for (const auto& l : lines) text += l + "\n";
  return text + "}\n";
}

// An empty replacement removes the line at the given index; any other text takes its place and
// must bring its own trailing comma, unless it is the last line or the missing comma is the fault
// being tested.
struct FaultCase {
  const char* what;
  int line;             // which line of goodLines() to replace (0-based), -1 to drop it
  std::string replace;  // the new line
  std::string error;    // what() exactly
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.what;
}

class SettingsFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SettingsFaults, NameTheFileAndLine) {
  const FaultCase& c = GetParam();
  auto lines = goodLines();
  if (c.replace.empty())
    lines.erase(lines.begin() + c.line);
  else
    lines[c.line] = c.replace;
  try {
    parseGameSettings(fileOf(lines), "settings.json");
    FAIL() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsFaults,
    ::testing::Values(
        FaultCase{"unknown name", 1, R"(  "Interstitial_ID": {"value": "x"},)",
                  "settings.json:3: unknown setting \"Interstitial_ID\""},
        FaultCase{"number not text", 3, R"(  "GCM_PROJECT_NUMBER": {"value": 418725093614},)",
                  "settings.json:5: the value of GCM_PROJECT_NUMBER must be text in quotes"},
        FaultCase{"bare text", 4, R"(  "WalkThrough_url": "https://plumvale.example/",)",
                  "settings.json:1: setting WalkThrough_url is written {\"value\": TEXT}"},
        FaultCase{"no value", 5, R"(  "Store_game1": {"url": "https://plumvale.example/"},)",
                  "settings.json:7: setting Store_game1 has an unknown field \"url\""},
        FaultCase{"unknown field of control characters", 5,
                  R"(  "Store_game1": {"value": "https://plumvale.example/", "v\u0001\u009b": 1},)",
                  "settings.json:7: setting Store_game1 has an unknown field \"v\\u0001\\u009b\""},
        FaultCase{"empty entry", 6, R"(  "Store_game2": {},)",
                  "settings.json:8: setting Store_game2 has no \"value\""},
        FaultCase{"missing", 0, "", "settings.json:1: setting Banner_ID is missing"},
        FaultCase{"missing comma", 2, R"(  "ONESIGNAL_APP_ID": {"value": "x"})",
                  "settings.json:5: syntax error while parsing object - unexpected string "
                  "literal; expected '}'"}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names. Only spaces are
      // replaced here, so a case's description must hold no other punctuation and must be unique.
      std::string n = info.param.what;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(SettingsFile, NotAnObjectOrUnreadable) {
  // The inner handler checks the message and then rethrows, because EXPECT_THROW must see the
  // exception itself. The text starts with a // line, and the error is about the array, not
  // syntax, so such comments are accepted.
  EXPECT_THROW(
      {
        try {
          parseGameSettings("// settings\n[1, 2]\n", "s.json");
        } catch (const ContentError& e) {
          EXPECT_EQ(std::string(e.what()),
                    "s.json:1: a settings file is an object of NAME: {\"value\": TEXT}");
          throw;
        }
      },
      ContentError);
  try {
    loadGameSettings("/nonexistent/settings.json");
    FAIL() << "loaded a file that is not there";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()), "/nonexistent/settings.json:0: cannot be read");
  }
}

TEST(SettingsNames, GetAndSetRefuseNamesTheGameDoesNotHave) {
  Settings s = loadGameSettings(kShipped);
  try {
    // Names are case-sensitive: this differs from Banner_ID only in its last letter.
    s.get("Banner_Id");
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "no setting named Banner_Id");
  }
  try {
    s.apply({{"Store_game1", "https://plumvale.example/1"}, {"STORE_GAME9", "x"}});
    FAIL();
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), "unknown setting \"STORE_GAME9\"");
  }
  s.set(kGcmProjectNumber, "123456789012");
  EXPECT_EQ(s.get(kGcmProjectNumber), "123456789012");
  // An override replaces the origin along with the value, so later messages point to the command
  // line and not to the file.
  EXPECT_EQ(s.origin(kGcmProjectNumber), "--set");
}

struct IdCase {
  const char* what;
  const char* name;
  std::string value;
  const char* why;  // nullptr: well formed
};

// The first wrong character is reported before a wrong length. An ad-unit id is 11 + 16 + 1 + 10 =
// 38 characters; with 15 digits the slash lands at 11 + 15 + 1 = 27, where a digit belongs, and
// that is reported although the text is also one short. Length is named only when the characters
// present all fit, as with the 9-digit unit of 37. Hexadecimal digits may be in either case,
// spaces are not trimmed, and a sender number may start with zeros because it is text.
const IdCase kIds[] = {
    {"banner right form", kBannerId, "ca-app-pub-1234567890123456/1234567890", nullptr},
    {"interstitial right form", kIntertialId, "ca-app-pub-3940256099942544/1033173712", nullptr},
    {"wrong prefix", kBannerId, "ca-app-pab-3940256099942544/6300978111",
     "character 9 is \"a\" where \"u\" belongs"},
    {"no prefix", kIntertialId, "3940256099942544/1033173712",
     "character 1 is \"3\" where \"c\" belongs"},
    {"15 digits", kBannerId, "ca-app-pub-394025609994254/6300978111",
     "character 27 is \"/\" where a digit belongs"},
    {"missing slash", kIntertialId, "ca-app-pub-39402560999425441033173712",
     "character 28 is \"1\" where \"/\" belongs"},
    {"short unit", kIntertialId, "ca-app-pub-3940256099942544/103317371",
     "37 characters where 38 belong"},
    {"trailing text", kBannerId, "ca-app-pub-3940256099942544/6300978111 ",
     "39 characters where 38 belong"},
    {"uuid right form", kOneSignalAppId, "5B0E6D2C-8f3a-4c71-9e2d-7a41c3f09b6e", nullptr},
    {"uuid non-hex", kOneSignalAppId, "5b0e6d2c-8f3a-4c71-9e2d-7a41c3f09g6e",
     "character 34 is \"g\" where a hexadecimal digit belongs"},
    {"uuid without dashes", kOneSignalAppId, "5b0e6d2c8f3a4c719e2d7a41c3f09b6e",
     "character 9 is \"8\" where \"-\" belongs"},
    {"sender right form", kGcmProjectNumber, "000000000001", nullptr},
    {"11-digit sender", kGcmProjectNumber, "41872509361", "11 characters where 12 belong"},
    {"sender with a letter", kGcmProjectNumber, "4187250936l4",
     "character 11 is \"l\" where a digit belongs"},
    {"empty sender", kGcmProjectNumber, "", "0 characters where 12 belong"},
};

void PrintTo(const IdCase& c, std::ostream* os) {
  *os << c.what;
}

class IdForms : public ::testing::TestWithParam<IdCase> {};

TEST_P(IdForms, AreCheckedOneProblemAValue) {
  const IdCase& c = GetParam();
  Settings s = loadGameSettings(kShipped);
  s.set(c.name, c.value);
  const auto problems = checkServiceIds(s);
  if (!c.why) {
    EXPECT_THAT(problems, IsEmpty());
    return;
  }
  // The other identifiers keep their shipped values, so exactly one problem also shows that a
  // value with several faults is reported once.
  ASSERT_EQ(problems.size(), 1u);
  const SettingProblem& p = problems[0];
  EXPECT_EQ(p.name, c.name);
  // c.name is a plain character pointer; wrapping it in std::string compares the text instead of
  // the addresses.
  const bool ads = std::string(c.name) == kBannerId || std::string(c.name) == kIntertialId;
  EXPECT_EQ(p.service, ads ? IdService::Ads : IdService::Push);
  EXPECT_THAT(p.message, ::testing::StartsWith(std::string("--set: ") + c.name + " \""));
  EXPECT_THAT(p.message, ::testing::EndsWith(c.why));
  EXPECT_EQ(p.message.find('\n'), std::string::npos);
}

// Every character that is not alphanumeric becomes an underscore, so "11-digit sender" runs as
// 11_digit_sender; descriptions must still differ after that.
INSTANTIATE_TEST_SUITE_P(Table, IdForms, ::testing::ValuesIn(kIds), [](const auto& info) {
  std::string n = info.param.what;
  std::replace_if(
      n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
  return n;
});

TEST(IdForms, AProblemInTheFileNamesItsLineAndTheForm) {
  auto lines = goodLines();
  lines[0] = R"(  "Banner_ID": {"value": "ca-app-pub-394025609994254/6300978111"},)";
  lines[3] = R"(  "GCM_PROJECT_NUMBER": {"value": "41872509361"},)";
  const auto problems = checkServiceIds(parseGameSettings(fileOf(lines), "settings.json"));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].message,
            "settings.json:2: Banner_ID \"ca-app-pub-394025609994254/6300978111\" is not an "
            "ad-unit id (ca-app-pub-, 16 digits, /, 10 digits): character 27 is \"/\" where a "
            "digit belongs");
  EXPECT_EQ(problems[1].message,
            "settings.json:5: GCM_PROJECT_NUMBER \"41872509361\" is not a sender number (12 "
            "digits): 11 characters where 12 belong");
  EXPECT_EQ(problems[1].service, IdService::Push);
}

}  // namespace
}  // namespace pv::testing
