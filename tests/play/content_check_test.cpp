// The play screen's content as the tap router needs it: every navigation name leads to
// a label of game_41, no name looks like a room the router refuses, and no frame shows
// one navigation name twice; the inventory panel holds what its code moves; the inspect
// window has its credits frame and its paper assembly. A fault names its file and line.

#include "play/content_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/json_lines.h"
#include "platform/core/library.h"

namespace pv {
namespace {

using ::testing::HasSubstr;

// A library whose game_41 (frames 1 to 4: start, "pg1", "pg2", "zoomchest") has the
// given layers. Btn is a plain button; Sign holds a button named "pg2", TwoSigns two
// Signs; BobbingArrow moves its "pg2" button between two keys of one run.
std::string libraryText(const std::string& layers) {
  return R"({"classes": {
"Btn": {"shapes": [{"rect": [0, 0, 10, 10], "fill": "#ffffff"}]},
"Sign": {"children": [
  {"class": "Btn", "name": "pg2"}]},
"TwoSigns": {"children": [
  {"class": "Sign", "name": "sign1"}, {"class": "Sign", "name": "sign2", "x": 20}]},
"Sign25": {"children": [
  {"class": "Btn", "name": "pg25"}]},
"BobbingArrow": {"frames": 20, "layers": [{"name": "arrow", "keys": [
  {"at": 1, "place": {"class": "Btn", "name": "pg2"}, "tween": true},
  {"at": 10, "place": {"class": "Btn", "name": "pg2", "y": 5}}]}]},
"game_41": {"frames": 4, "labels": {"pg1": 2, "pg2": 3, "zoomchest": 4}, "layers": [
)" + layers +
         R"(
]}}})";
}

// 1-based line of the first line of `text` holding `needle`.
int lineOf(const std::string& text, const std::string& needle) {
  const size_t at = text.find(needle);
  if (at == std::string::npos) return 0;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

// "" when the content is accepted, else the check's message.
std::string check(const std::string& text) {
  Library lib;
  lib.loadText(text, "test.json");
  lib.check();
  try {
    checkPlayContent(lib);
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(PlayContentCheck, AcceptsTheGamesContent) {
  Library lib;
  lib.loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/library");
  lib.check();
  EXPECT_NO_THROW(checkPlayContent(lib));
}

TEST(PlayContentCheck, AcceptsNavigationThatLeadsSomewhere) {
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"arrows and a close-up hotspot",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg2"}},
  {"at": 3, "place": {"class": "Btn", "name": "zoomchest"}},
  {"at": 4, "place": {"class": "Btn", "name": "pg2"}}]})"},
      {"one name on different frames, from two layers",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg2"}},
  {"at": 3}]},
{"name": "b", "keys": [
  {"at": 3, "place": {"class": "Btn", "name": "pg2"}}]})"},
      {"an arrow that moves between two keys is one arrow",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "BobbingArrow", "name": "bob"}}]})"},
  };
  for (const auto& [what, layers] : cases) EXPECT_EQ(check(libraryText(layers)), "") << what;
}

TEST(PlayContentCheck, RefusesWithFileAndLine) {
  struct Case {
    const char* what;
    std::string layers;
    const char* faultLine;  // text on the line the message must name
    std::string message;    // what follows "test.json:N: "
  };
  const std::vector<Case> cases = {
      {"a room the router refuses",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg13"}}]})",
       "\"pg13\"", "pg13 is not a room name the router takes"},
      {"a refused room inside another clip",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Sign25", "name": "sign"}}]})",
       "\"pg25\"", "pg25 is not a room name the router takes"},
      {"a close-up with no such label",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "zoomx"}}]})",
       "\"zoomx\"", "zoomx leads to a frame label that game_41 does not have"},
      {"a room the router takes but the clip lacks",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg3"}}]})",
       "\"pg3\"", "pg3 leads to a frame label that game_41 does not have"},
      {"\"main\" with no frame labelled main",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "main"}}]})",
       "\"main\"", "main leads to a frame label that game_41 does not have"},
  };
  for (const Case& c : cases) {
    const std::string text = libraryText(c.layers);
    const std::string where = "test.json:" + std::to_string(lineOf(text, c.faultLine)) + ": ";
    EXPECT_EQ(check(text), where + c.message) << c.what;
  }
}

TEST(PlayContentCheck, RefusesOneNavigationNameTwiceOnAFrame) {
  struct Case {
    const char* what;
    std::string layers;
    const char* first;   // text on the line of the first "pg2"
    const char* second;  // text on the line of the second
  };
  const std::vector<Case> cases = {
      {"two layers",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg2", "x": 301}}]},
{"name": "b", "keys": [
  {"at": 2, "place": {"class": "Btn", "name": "pg2", "x": 302}}]})",
       "\"x\": 301", "\"x\": 302"},
      {"two signs that each hold one",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "Sign", "name": "sign1"}}]},
{"name": "b", "keys": [
  {"at": 2, "place": {"class": "Sign", "name": "sign2"}}]})",
       "{\"class\": \"Btn\", \"name\": \"pg2\"}", "{\"class\": \"Btn\", \"name\": \"pg2\"}"},
      {"one clip that holds two signs",
       R"({"name": "a", "keys": [
  {"at": 2, "place": {"class": "TwoSigns", "name": "signs"}}]})",
       "{\"class\": \"Btn\", \"name\": \"pg2\"}", "{\"class\": \"Btn\", \"name\": \"pg2\"}"},
  };
  for (const Case& c : cases) {
    const std::string text = libraryText(c.layers);
    const std::string message = check(text);
    EXPECT_THAT(message, HasSubstr("test.json:" + std::to_string(lineOf(text, c.second)) +
                                   ": frame 2 of game_41 shows pg2 twice"))
        << c.what;
    EXPECT_THAT(message, HasSubstr("also at test.json:" + std::to_string(lineOf(text, c.first))))
        << c.what;
  }
}

std::string contentFile(const std::string& name) {
  std::ifstream in(std::string(PLUMVALE_CONTENT_DIR) + "/library/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The real inventory art with one thing broken, under a play screen that places it.
TEST(PlayContentCheck, RefusesAnInventoryThatLacksWhatTheCodeMoves) {
  struct Case {
    const char* what;
    std::string from, to;   // replaced once in inventory.json
    const char* faultLine;  // text on the line the message must name (after the change)
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a box missing", R"({"class": "SlotBox", "name": "box17", "x": 16, "y": 320},)", "",
       "\"InventoryColumn\": {", "InventoryColumn places no box17"},
      {"an icon of another item", R"({"class": "Item5", "name": "i5")",
       R"({"class": "Item6", "name": "i5")", "\"name\": \"i5\"", "i5 must be of class Item5"},
      {"no scroll-down button", R"("name": "indown")", R"("name": "down")", "\"Inventory\": {",
       "Inventory places no indown"},
      {"a column that shows every slot", R"("clip": [0, 0, 110, 318],)", "",
       "\"InventoryColumn\": {", "InventoryColumn needs a \"clip\" rectangle"},
      {"a copy frame with the wrong item", R"({"class": "Item53", "name": "i53"}}
)",
       R"({"class": "Item52", "name": "i53"}}
)",
       "\"tweenMc\": {", "frame 53 of tweenMc must place Item53 named i53"},
  };
  const std::string play = R"({"classes": {"game_41": {"frames": 2, "labels": {"pg1": 2},
"layers": [{"name": "inventory", "keys": [{"at": 1, "place": {"class": "Inventory", "name": "inventary"}}]}]}}})";
  for (const Case& c : cases) {
    std::string inventory = contentFile("inventory.json");
    const size_t at = inventory.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.what;
    inventory.replace(at, c.from.size(), c.to);
    Library lib;
    lib.loadText(contentFile("items.json"), "items.json");
    lib.loadText(inventory, "inventory.json");
    lib.loadText(play, "play.json");
    lib.check();
    const std::string where =
        "inventory.json:" + std::to_string(lineOf(inventory, c.faultLine)) + ": ";
    try {
      checkPlayContent(lib);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), where + c.message) << c.what;
    }
  }
}

// The real hint card, its note without the marks of the hint's level.
TEST(PlayContentCheck, RefusesAHintNoteWithoutItsLevelMarks) {
  std::string hints = contentFile("hints.json");
  const std::string from = R"("name": "level")";
  const size_t at = hints.find(from);
  ASSERT_NE(at, std::string::npos);
  hints.replace(at, from.size(), R"("name": "marks")");
  Library lib;
  lib.loadText(hints, "hints.json");
  lib.check();
  try {
    checkPlayContent(lib);
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()),
              "hints.json:" + std::to_string(lineOf(hints, "\"HintNote\": {")) +
                  ": HintNote needs a clip named level for the marks of the hint's level");
  }
}

// The real inspect window with one thing broken, or placed as the wrong class.
TEST(PlayContentCheck, RefusesAnInspectWindowWithoutWhatItsCodeOpens) {
  struct Case {
    const char* what;
    std::string from, to;   // replaced once in inspect_window.json
    const char* placed;     // the class game_41 places as iner
    const char* faultFile;  // the file and the text on the line the message must name
    const char* faultLine;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no credits frame", R"("labels": {"end": 10},)", "", "InspectWindow", "inspect_window.json",
       "\"InspectWindow\": {", "InspectWindow needs a frame labelled \"end\" for the credits"},
      {"no paper assembly", R"("name": "papers")", R"("name": "sheet")", "InspectWindow",
       "inspect_window.json", "\"InspectWindow\": {",
       "frame 7 of InspectWindow must place the paper assembly papers"},
      {"another class", "", "", "ViewCredits", "play.json", "\"iner\"",
       "iner must be of class InspectWindow"},
  };
  for (const Case& c : cases) {
    std::string window = contentFile("inspect_window.json");
    if (!c.from.empty()) {
      const size_t at = window.find(c.from);
      ASSERT_NE(at, std::string::npos) << c.what;
      window.replace(at, c.from.size(), c.to);
    }
    const std::string play = R"({"classes": {"game_41": {"frames": 2, "labels": {"pg1": 2},
"layers": [{"name": "inspect", "keys": [{"at": 1, "place": {"class": ")" +
                             std::string(c.placed) + R"(", "name": "iner"}}]}]}}})";
    Library lib;
    for (const char* file : {"buttons.json", "items.json", "inspect_views.json"})
      lib.loadText(contentFile(file), file);
    lib.loadText(window, "inspect_window.json");
    lib.loadText(play, "play.json");
    lib.check();
    const std::string& faulty = std::string(c.faultFile) == "play.json" ? play : window;
    const std::string where =
        std::string(c.faultFile) + ":" + std::to_string(lineOf(faulty, c.faultLine)) + ": ";
    try {
      checkPlayContent(lib);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(std::string(e.what()), where + c.message) << c.what;
    }
  }
}

}  // namespace
}  // namespace pv
