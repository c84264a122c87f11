// Content files: what they describe, and the file:line of every fault.

#include "platform/core/library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace pv {
namespace {

TEST(Library, ReadsFramesLabelsLayersAndShapes) {
  Library lib;
  lib.loadText(R"({
    // comments are allowed
    "classes": {
      "Door": { "frames": 16, "labels": {"open": 16}, "button": true,
        "layers": [ { "name": "leaf", "keys": [
          { "at": 1, "place": {"class": "Leaf", "name": "leaf", "x": 4}, "tween": true },
          { "at": 15, "place": {"class": "Leaf", "name": "leaf", "scaleX": 0.12} } ] } ] },
      "Leaf": { "shapes": [ {"path": "M 0 0 L 10 0 Q 12 5 10 10 C 5 12 2 12 0 10 Z", "fill": "#6b4a2f"},
                            {"emoji": "🔑", "at": [20, 20], "size": 40} ] }
    } })",
               "door.json");
  // Door places Leaf before the text defines it, so passing here means a class may be placed ahead
  // of its definition.
  lib.check();
  const ClipClass* door = lib.find("Door");
  ASSERT_TRUE(door);
  EXPECT_EQ(door->frames, 16);
  EXPECT_EQ(door->frameOf("open"), 16);
  EXPECT_EQ(door->labelAt(16), "open");
  EXPECT_TRUE(door->buttonMode);
  ASSERT_EQ(door->layers[0].keys.size(), 2u);
  // Both keys place the same class under the same name, so they count as one run, and the timeline
  // keeps a single child object through it.
  EXPECT_EQ(door->layers[0].keys[0].run, door->layers[0].keys[1].run);
  // The key in force is the last one at or before the frame: 14 lies between the keys at 1 and 15,
  // giving index 0, and 16 is past 15, giving 1.
  EXPECT_EQ(door->layers[0].keyAt(14), 0);
  EXPECT_EQ(door->layers[0].keyAt(16), 1);
  // Leaf lists shapes and no layers, yet they are reached through the first key of a first layer,
  // so drawn and layered classes are read the same way.
  const auto& shapes = *lib.find("Leaf")->layers[0].keys[0].shapes;
  // M, L, Q, C and Z make five steps: a step counts once however many coordinates it takes.
  EXPECT_EQ(shapes[0].path.size(), 5u);
  // An emoji is centred on its "at" point, so the box starts at 20 - 40 / 2 = 0.
  EXPECT_EQ(shapes[1].box.x, 0);
  EXPECT_EQ(shapes[1].box.width, 40);
}

TEST(Library, EveryFaultNamesItsFileAndLine) {
  struct Case {
    const char* text;
    const char* message;  // expected start of what()
  };
  const std::vector<Case> cases = {
      {"{\n\"classes\": {\n\"A\": {\"frames\": 2,}\n}}", "bad.json:3: "},
      {"{\"classes\": {\n\"A\": {\"fames\": 2}}}",
       "bad.json:2: class A has an unknown field \"fames\""},
      {"{\"classes\": {\"A\": {\"frames\": 3, \"labels\":\n {\"x\": 4}}}}",
       "bad.json:2: label \"x\" is on frame 4, outside the clip's 3 frames"},
      {"{\"classes\": {\"A\": {\"layers\": [{\"keys\": [\n{\"at\": 2}]}]}}}",
       "bad.json:2: key at frame 2 is outside the clip's 1 frames"},
      {"{\"classes\": {\"A\": {\"shapes\": [\n\n{\"rect\": [0, 0, 1], \"fill\": \"#fff\"}]}}}",
       "bad.json:3: \"rect\" must be a list of 4 numbers"},
      {"{\"classes\": {\"A\": {\"shapes\": [\n{\"rect\": [0, 0, 1, 1], \"fill\": \"red\"}]}}}",
       "bad.json:2: a colour is"},
      {"{\"classes\": {\"A\": {\"frames\": 3, \"layers\": [{\"keys\": [\n{\"at\": 1, \"place\": "
       "{\"class\": \"A\"}, \"tween\": true}]}]}}}",
       "bad.json:2: a tween needs a next key"},
      {"{\"classes\": {\"A\": {\"children\": [\n{\"class\": \"Nope\"}]}}}",
       "bad.json:2: class A places unknown class Nope"},
      {"{\"classes\": {\"A\": {\"shapes\": [\n{\"path\": \"M 0 0 X 3\"}]}}}",
       "bad.json:2: path step \"X\" is not one of M L C Q Z"},
  };
  for (const Case& c : cases) {
    // Every text defines class A, so each case gets its own library and cannot meet an A left by
    // another.
    Library lib;
    try {
      // Either call may report the fault; the case holds whichever of the two throws.
      lib.loadText(c.text, "bad.json");
      lib.check();
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ContentError& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The first case ends after the line number and leaves the parser's wording open.
      EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
    }
  }
}

TEST(Library, ClassDefinedTwiceNamesBothPlaces) {
  Library lib;
  lib.loadText("{\"classes\": {\"A\": {}}}", "one.json");
  try {
    lib.loadText("{\"classes\": {\n\"A\": {}}}", "two.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "two.json:2: class A is already defined at one.json:1");
  }
}

// The files of a folder are read side by side, but the fault is the one a reading in
// name order meets first: earlier files' classes are in when a later one is checked, and
// within a file a class defined twice is named before a fault further on.
TEST(Library, AFolderFailsOnTheFirstFaultInNameOrder) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> files;
    const char* message;  // expected start of what(); empty: the folder loads
  };
  const std::string fine = R"({"classes": {"Fine": {}}})";
  const std::vector<Case> cases = {
      {"a class defined again before a later fault",
       {{"a.json", R"({"classes": {"A": {}}})"},
        {"b.json", "{\"classes\": {\n\"A\": {}, \"B\": {\"fames\": 1}}}"},
        {"c.json", "{ not json"}},
       "b.json:2: class A is already defined at "},
      {"a fault in a class before one defined again",
       {{"a.json", R"({"classes": {"A": {}}})"},
        {"b.json", "{\"classes\": {\n\"B\": {\"fames\": 1}, \"C\": {}}}"},
        {"c.json", R"({"classes": {"A": {}}})"}},
       "b.json:2: class B has an unknown field \"fames\""},
      {"a file that is not JSON before a class defined again",
       {{"a.json", R"({"classes": {"A": {}}})"},
        {"b.json", "{\n\"classes\": ]"},
        {"c.json", R"({"classes": {"A": {}}})"}},
       "b.json:2: "},
      {"classes placed across files",
       {{"a.json", R"({"classes": {"A": {"children": [{"class": "C"}]}}})"},
        {"b.json", R"({"classes": {"B": {"children": [{"class": "A"}]}}})"},
        {"c.json", R"({"classes": {"C": {}}})"}},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "pv-library-folder";
    // The cases share one path, and a file left by an earlier case or a broken-off run would be
    // loaded with the new ones.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Files enough for every reading thread, around the ones of the case.
    std::map<std::string, std::string> files = c.files;
    // The names run from f10.json to f21.json, after a, b and c, and their classes are valid and
    // distinct, so they never change which fault comes first.
    for (int i = 0; i < 12; ++i)
      files["f" + std::to_string(10 + i) + ".json"] =
          R"({"classes": {"Filler)" + std::to_string(i) + R"(": {}}})";
    // The temporary stream closes at the end of the statement, so each file is fully written
    // before the folder is read.
    for (const auto& [name, text] : files) std::ofstream(dir / name) << text;
    Library lib;
    try {
      lib.loadFolder(dir.string());
      // Reached only when loading threw nothing, which is right just for the case with an empty
      // message.
      EXPECT_STREQ(c.message, "") << "loaded";
      for (const char* name : {"A", "B", "C", "Filler0", "Filler11"})
        EXPECT_TRUE(lib.has(name)) << name;
    } catch (const ContentError& e) {
      // The message begins with a file name, so joining it to the folder gives the full path
      // followed by line and text, as the error prints them.
      const std::string expected = (dir / c.message).string();
      // Needed beside the prefix test: an empty message would leave only the folder as prefix, and
      // a fault in one of its files would match that.
      EXPECT_NE(*c.message, '\0') << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(Library, UnreadableFolderIsAClearError) {
  Library lib;
  try {
    lib.loadFolder("/nonexistent/folder");
    FAIL();
  } catch (const ContentError& e) {
    // A fault of the folder itself has no line, and 0 stands in its place.
    EXPECT_STREQ(e.what(), "/nonexistent/folder:0: is not a readable folder");
  }
}

}  // namespace
}  // namespace pv

namespace pv {
namespace {

TEST(JsonWithLines, ParseErrorsKeepTheParsersWholeMessage) {
  try {
    parseJsonWithLines("{\n\"a\": \"open\n}", "f.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(
                  "f.json:2: syntax error while parsing value - invalid string", 0),
              0u)
        << e.what();
  }
}

// The parser quotes the token it stopped on; that is input, quoted as every error line
// quotes input: escaped, broken UTF-8 replaced, cut after 60 bytes.
TEST(JsonWithLines, TheBadTokenIsQuotedEscapedAndCut) {
  struct Case {
    std::string text, message;
  };
  // In the second case the token is a quote and 200 x's: the 60 bytes kept are the quote and 59
  // x's, and the dots follow outside the closing quote. In the third, the bytes C2 85 are valid
  // UTF-8 for a control character, so they are escaped, not replaced. The last input contains text
  // like the parser's own "; expected", which must stay inside the quoted token and not be taken
  // for the end of it.
  const Case cases[] = {
      {"{\"a\": \"sine\", \xff\n}",
       "f.json:1: syntax error while parsing object key - invalid literal; last read: "
       "\"\\\"sine\\\", \xEF\xBF\xBD\"; expected string literal"},
      {"{\"a\": \"" + std::string(200, 'x'),
       "f.json:1: syntax error while parsing value - invalid string: missing closing quote; "
       "last read: \"\\\"" +
           std::string(59, 'x') + "\"..."},
      {"{\"a\": \"\xc2\x85",
       "f.json:1: syntax error while parsing value - invalid string: missing closing quote; "
       "last read: \"\\\"\\u0085\""},
      {"{\"a\": \"x'; expected y\xff",
       "f.json:1: syntax error while parsing value - invalid string: ill-formed UTF-8 byte; "
       "last read: \"\\\"x'; expected y\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    try {
      parseJsonWithLines(c.text, "f.json");
      ADD_FAILURE() << c.text;
    } catch (const ContentError& e) {
      // The whole message is compared, not just its start, so anything after the cut or the quoted
      // token counts too. One side is a std::string, so contents are compared, not pointers.
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace pv
