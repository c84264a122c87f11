// Broken input of every kind, run through the real program: content, settings, sound
// recipes, scripts, save files and folders, command lines. Each row names the fragment of
// the one line the program must print and the exit code it must end with; none of them
// may crash, hang or lose a saved game.

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/headless/notice_shot.h"
#include "platform/headless/small_disk.h"
#include "support/run_process.h"
#include "support/save_files.h"
#include "support/trace_log.h"

namespace pv::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The limit rows count on exact sizes: `n` counts copies, not bytes, so repeat("ab", 15000) is
// 30000 bytes long. Zero or a negative `n` gives an empty string.
std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A launch: the arguments after the program's name, whether it runs without root, and a
// filesystem it needs (or why the row cannot run here).
struct Launch {
  // Not explicit, so the builders below can return a braced argument list. The default argument
  // also allows an empty Launch, which fullDisk uses to carry only a skip reason.
  Launch(std::vector<std::string> a = {}) : args(std::move(a)) {}
  std::vector<std::string> args;
  // Needed by rows that rely on file permissions, which do not stop root; start() then drops the
  // capabilities. It changes nothing when the tests already run as another user.
  bool unprivileged = false;
  // Carries the disk out of fullDisk so that it lives as long as the program runs; the test lets
  // go of it before deleting the folder.
  std::shared_ptr<SmallDisk> disk;
  // When not empty, the row is skipped with this text as the reason, before the program is
  // started.
  std::string skip;
};

// The order of the arguments matters: ScriptIsAFolder replaces the script path by its index, 2.
// The save folder is only named here, and each test creates it before calling a builder.
std::vector<std::string> headless(const std::string& dir, const std::string& script) {
  writeFile(dir + "/run.script", script);
  return {"--headless", "--script", dir + "/run.script", "--save-dir", dir + "/save"};
}

// A library folder of one file, with A as the root.
Launch library(const std::string& dir, const std::string& classes) {
  fs::create_directories(dir + "/lib");
  writeFile(dir + "/lib/a.json", "{\"classes\": {\n" + classes + "\n}}");
  auto args = headless(dir, "quit\n");
  args.insert(args.end(), {"--library", dir + "/lib", "--root", "A"});
  return {args};
}

// A copy of the game's content with one file replaced.
Launch content(const std::string& dir, const std::string& file, const std::string& text) {
  // Rows damage this copy and never the content the build points to. It must be recursive, since
  // some of the replaced files are in subfolders such as sounds/.
  fs::copy(PLUMVALE_CONTENT_DIR, dir + "/content", fs::copy_options::recursive);
  writeFile(dir + "/content/" + file, text);
  auto args = headless(dir, "quit\n");
  args.insert(args.end(), {"--content", dir + "/content"});
  return {args};
}

// The text is used as given, with no quit added, because the rows that use it expect the run to
// end at the bad line.
Launch script(const std::string& dir, const std::string& text) {
  return {headless(dir, text)};
}

// A headless run of a one-line script with more options.
Launch commandLine(const std::string& dir, const std::vector<std::string>& more) {
  auto args = headless(dir, "quit\n");
  // These options come after the basic ones, so a row can repeat one of them: EmptySaveFolderName
  // passes a second, empty --save-dir after the usable one.
  args.insert(args.end(), more.begin(), more.end());
  return {args};
}

// ASSERT_EQ returns only from this function, which has to be void for it. After a failure the test
// is marked as failed, but save() still goes on to build its launch.
void runSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // sqlite3_open would create a missing file without tables, so the save has to be seeded before
  // this is called.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // sqlite3_exec runs every statement in the string, which lets one row drop, rebuild and fill a
  // table in a single call.
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

std::string saveFile(const std::string& dir) {
  return dir + "/save/" + kStoreName + SqliteKeyValueStore::kExtension;
}

// The tap doubles as a check. A path with no object ends the run with an error, so exit code 0
// means that Continue was on the title.
const char* kContinue = "frames 215\ntap continuebtn\nwait 100\nquit\n";
const char* kToTheTitle = "frames 215\nquit\n";
// Goes one screen further than kContinue, into play, where the game has something new to save.
const char* kContinueAndPlay =
    "frames 215\ntap continuebtn\nwait 100\ntap Playgame2\nwait 100\nquit\n";

// A saved game with item 5 taken, changed by `sql`.
Launch save(const std::string& dir, const std::string& sql, const char* script) {
  // Two rows are seeded, `saved` as text and `t5` as a boolean. Rows that change the save, and the
  // row count in BrokenRowsAreKeptAsideUnchanged, build on exactly these. An empty `sql` leaves
  // them untouched.
  seedSave(dir + "/save", {{"saved", std::string("saved")}, {"t5", true}});
  if (!sql.empty()) runSql(saveFile(dir), sql);
  return {headless(dir, script)};
}

// Continue is offered (the tap on it would fail otherwise).
Launch readOnlyFolder(const std::string& dir) {
  // The save has to be written before the folder loses its write permission.
  Launch run = save(dir, "", kContinue);
  // Only write permission is removed. The folder can still be entered and read, so the game finds
  // the save but cannot create files beside it.
  fs::permissions(dir + "/save", fs::perms::owner_write | fs::perms::group_write,
                  fs::perm_options::remove);
  run.unprivileged = true;
  return run;
}

// A game killed while saving leaves its journal and index; the index was write-protected
// since, the save itself is writable.
Launch staleIndex(const std::string& dir) {
  Launch run = save(dir, "", kContinueAndPlay);
  const std::string file = saveFile(dir);
  // SQLite looks for the index of a write-ahead log under the database's full name with -shm
  // added, so this file has to sit beside the save and follow its name.
  writeFile(file + "-shm", std::string(32768, '\0'));
  // Without an option, permissions() replaces the whole mode: owner and group may read, and nobody
  // may write. The save file's own mode is not touched.
  fs::permissions(file + "-shm", fs::perms::owner_read | fs::perms::group_read);
  run.unprivileged = true;
  return run;
}

// A saved game on a disk that is full before the game starts: it can be continued, and
// nothing of the run is kept.
Launch fullDisk(const std::string& dir) {
  Launch skipped;
  // The reason is set before the check it belongs to, and replaced once that check has passed, so
  // each early return carries the right one.
  skipped.skip = "mounting a small tmpfs needs root";
  if (geteuid() != 0) return skipped;
  // Mounts over the save folder, which the test has already created. The save must be seeded after
  // this, or the mount would hide it.
  auto disk = std::make_shared<SmallDisk>(dir + "/save");
  skipped.skip = "cannot mount a tmpfs here";
  if (!disk->mounted()) return skipped;
  Launch run = save(dir, "", kContinueAndPlay);
  // Filled only after seeding, so the old save is complete and only what the game writes later
  // runs out of space.
  disk->fill();
  run.disk = disk;
  return run;
}

// `name` becomes both the test's name and part of its folder's name, so it must be unique and made
// of letters, digits and underscores. `make` runs inside the test, so building the table touches
// no files.
struct BadInput {
  const char* name;
  std::function<Launch(const std::string& dir)> make;
  std::string message;  // on standard error
  // In this table 0 means the game coped and played the script to its end, 1 that it stopped on
  // input or output it could not use, and 2 that it refused the command line and showed its usage.
  // A bad value inside an option, as in --set or --ads demo, gives 1.
  int exitCode;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BadInput. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

const std::string kSettings = R"({
  "Banner_ID": {"value": "ca-app-pub-3940256099942544/6300978111"},
  "Intertial_ID": {"value": "ca-app-pub-3940256099942544/1033173712"},
  "ONESIGNAL_APP_ID": {"value": "5b0e6d2c-8f3a-4c71-9e2d-7a41c3f09b6e"},
  "GCM_PROJECT_NUMBER": {"value": "418725093614"},
  "WalkThrough_url": {"value": "https://example.org/walkthrough"},
  "Store_game1": {"value": "https://example.org/1"},
  "Store_game2": {"value": "https://example.org/2"},
  "Store_game3": {"value": "https://example.org/3"},
  "Store_game4": {"value": "https://example.org/4"},
  "Store_game5": {"value": "https://example.org/5"},
  "Store_developer": {"value": LINK}
})";

std::string settingsWithLink(const std::string& link) {
  // `link` replaces the bare word and must bring its own JSON quotes. That leaves a row free to
  // put any bytes or escapes between them.
  std::string s = kSettings;
  return s.replace(s.find("LINK"), 4, link);
}

// A chain of `n` classes, each placing the next `fan` times.
std::string chain(int n, int fan) {
  // chain(2, 1) gives A placing C1, C1 placing C2, and an empty C2. With 40 links, counting up
  // from C40 makes C8 the 33rd, the first over the limit of 32. With 16 links and a fan of 2 the
  // depth is only 17, but the last level alone holds 2^16 = 65536 objects.
  std::string out;
  for (int i = 0; i < n; ++i) {
    // The first class is called A because library() starts the game with A as the root.
    const std::string self = i == 0 ? "A" : "C" + std::to_string(i);
    out += "\"" + self + "\": {\"children\": [";
    for (int k = 0; k < fan; ++k)
      out += std::string(k ? ", " : "") + "{\"class\": \"C" + std::to_string(i + 1) + "\"}";
    out += "]},\n";
  }
  // The last class places nothing, so every name used is defined and the loop's trailing comma is
  // followed by an entry, as JSON requires.
  return out + "\"C" + std::to_string(n) + "\": {}";
}

const BadInput kBadInputs[] = {
    // Content and settings that would recurse or allocate without bound.
    {"ClassPlacesItself",
     [](const std::string& d) {
       return library(d, R"("A": {"layers": [{"keys": [{"at": 1, "place": {"class": "A"}}]}]})");
     },
     "lib/a.json:2: class A places itself (A > A)", 1},
    {"CycleThroughThreeClasses",
     [](const std::string& d) {
       return library(d, R"("A": {"children": [{"class": "B"}]},
"B": {"frames": 2, "layers": [{"keys": [{"at": 2, "place": {"class": "C"}}]}]},
"C": {"children": [{"class": "B"}]})");
     },
     "lib/a.json:4: class B places itself (B > C > B)", 1},
    {"PlacementsTooDeep", [](const std::string& d) { return library(d, chain(40, 1)); },
     "class C8 places clips 33 deep, more than the 32 allowed", 1},
    {"PlacementsMultiplyBeyondBound", [](const std::string& d) { return library(d, chain(16, 2)); },
     "makes more than 20000 objects at once", 1},
    {"ContentNestedDeep",
     [](const std::string& d) {
       // The brackets balance, so the text is valid JSON and only its depth is wrong.
       return library(d, "\"A\": {\"shapes\": " + repeat("[", 100000) + repeat("]", 100000) + "}");
     },
     "lib/a.json:2: lists and objects nest more than 64 deep", 1},
    {"SettingsNestedDeep",
     [](const std::string& d) {
       // The objects are never closed. The depth must be reported before the parser reaches the
       // end and complains about that instead.
       return content(d, "settings.json", "{\"Banner_ID\": " + repeat("{\"value\": ", 5000));
     },
     "settings.json:1: lists and objects nest more than 64 deep", 1},
    {"RecipeNestedDeep",
     [](const std::string& d) {
       return content(d, "sounds/knife.json", "{\"voices\":\n" + repeat("[", 80) + repeat("]", 80));
     },
     "sounds/knife.json:2: knife: lists and objects nest more than 64 deep", 1},
    {"MillionFrames",
     [](const std::string& d) { return library(d, R"("A": {"frames": 1000000})"); },
     "\"frames\" must be a whole number from 1 to 10000, not 1000000", 1},
    {"LongText",
     [](const std::string& d) {
       return library(d, "\"A\": {\"shapes\": [{\"text\": \"" + repeat("ab", 15000) +
                             "\", \"box\": [0, 0, 100, 20]}]}");
     },
     "a text of 30000 characters is longer than the 2000 allowed", 1},
    {"LongEmoji",
     [](const std::string& d) {
       // Each emoji takes 4 bytes in UTF-8, so this is 12000 bytes but 3000 characters. The
       // message shows that the limit counts characters.
       return library(d, "\"A\": {\"shapes\": [{\"emoji\": \"" + repeat("\xF0\x9F\x8D\x8E", 3000) +
                             "\", \"at\": [10, 10]}]}");
     },
     "a text of 3000 characters is longer than the 2000 allowed", 1},
    {"RecipeOfHoursOfSound",
     [](const std::string& d) {
       // 1000 repeats, one every 60 s, make the 60000 s in the message, although the single voice
       // is within the 120 s allowed.
       return content(d, "sounds/knife.json", R"({"voices": [
  {"wave": "sine", "dur": 60, "repeat": {"count": 1000, "every": 60}}]})");
     },
     "sounds/knife.json:1: knife: the sound lasts 60000 s, more than the 120 s allowed", 1},
    {"MusicOfTooManyVoices",
     [](const std::string& d) {
       // 190 bars of eight-note chords: 114 s long, but 3,663 voice seconds to render.
       std::string bars;
       // Eight notes in each of 190 bars make 1520 notes. A bar lasts 0.6 s at this tempo, and a
       // gate of 4 holds each note for 2.4 s, plus 0.01 s of release: 1520 x 2.41 s is about 3,663
       // s.
       for (int i = 0; i < 190; ++i) bars += "\"C4+E4+G4+B4+C5+E5+G5+B5/4 |\",";
       // Removes the last comma, which JSON does not allow before a closing bracket.
       bars.pop_back();
       return content(d, "sounds/sound1_bgm__3.json",
                      R"({"tempo": 400, "bars": 190, "tracks": [{"instrument": {"wave": "sine",
  "adsr": [0.01, 0, 1, 0.01]}, "gate": 4, "notes": [)" +
                          bars + "]}]}");
     },
     "sound1_bgm__3.json:1: sound1_bgm__3: its voices sound", 1},
    {"RecipeOfThousandsOfVoices",
     [](const std::string& d) {
       std::string voices;
       // Each voice lasts one millisecond, 25 voice seconds in all, so it is the number of voices
       // that is refused and not their length.
       for (int i = 0; i < 25000; ++i) voices += R"({"wave": "sine", "dur": 0.001},)";
       voices.pop_back();
       return content(d, "sounds/knife.json", "{\"voices\": [" + voices + "]}");
     },
     "knife: it strikes 25000 voices and notes, more than the 20000 allowed", 1},
    // A wrong JSON type where text belongs.
    {"FontIsANumber",
     [](const std::string& d) {
       return library(d, R"("A": {"shapes": [{"text": "hi", "box": [0, 0, 9, 9], "font": 12}]})");
     },
     "lib/a.json:2: \"font\" must be text in quotes", 1},
    {"LayerNameIsANumber",
     [](const std::string& d) {
       return library(d, R"("A": {"layers": [
  {"name": 7, "keys": [{"at": 1}]}]})");
     },
     "lib/a.json:3: \"name\" must be text in quotes", 1},
    {"JoinIsAList",
     [](const std::string& d) {
       return library(
           d, R"("A": {"shapes": [{"rect": [0, 0, 9, 9], "stroke": "#000000", "join": []}]})");
     },
     "lib/a.json:2: \"join\" must be text in quotes", 1},

    // Numbers out of range, in scripts, content and on the command line.
    {"WaitOverflowsAnInteger", [](const std::string& d) { return script(d, "wait 9e18\n"); },
     "run.script:1: wait needs a whole number from 0 to 3600000, not \"9e18\"", 1},
    {"WaitOfWeeks", [](const std::string& d) { return script(d, "frames 1\nwait 2147483647\n"); },
     "run.script:2: wait needs a whole number from 0 to 3600000", 1},
    {"FramesBeyondFourBillion",
     [](const std::string& d) { return script(d, "frames 4294967296\n"); },
     "frames needs a whole number from 0 to 108000, not \"4294967296\"", 1},
    {"HexadecimalWait", [](const std::string& d) { return script(d, "wait 0x7fffffff\n"); },
     "wait needs a whole number from 0 to 3600000, not \"0x7fffffff\"", 1},
    {"PointFarOffStage", [](const std::string& d) { return script(d, "press 10 -4e9\n"); },
     "run.script:1: press Y needs a number from -100000 to 100000, not \"-4e9\"", 1},
    {"ShapeBoxNearTwoToThe31",
     [](const std::string& d) {
       // 2147483000 still fits a 32-bit integer, whose largest value is 2147483647, so a plain
       // conversion would accept it. Only the range check can refuse it.
       return library(d,
                      R"("A": {"shapes": [{"rect": [0, 2147483000, 10, 10], "fill": "#ffffff"}]})");
     },
     "\"rect\" must be a number from -100000 to 100000, not 2147483000", 1},
    {"ScaleBeyondRange",
     [](const std::string& d) {
       return library(d, R"("A": {"children": [{"class": "B", "scaleX": 1e300}]}, "B": {})");
     },
     "\"scaleX\" must be a number from -1000 to 1000", 1},
    {"NumberTooBigForADouble",
     [](const std::string& d) {
       // Unlike 1e300 in the row above, 1e999 does not fit a double at all, so the JSON parser
       // refuses it before any range is checked.
       return library(d, R"("A": {"children": [{"class": "B", "x": 1e999}]}, "B": {})");
     },
     "lib/a.json:2: number overflow parsing '1e999'", 1},
    {"LabelFrameWrapsAsAnInteger",
     [](const std::string& d) {
       // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1, a valid frame of this clip, so
       // it has to be compared before it is narrowed.
       return library(d, R"("A": {"frames": 3, "labels": {"x": 4294967297}})");
     },
     "label \"x\" is on frame 4294967297, outside the clip's 3 frames", 1},
    {"PathNumberBeyondADouble",
     [](const std::string& d) {
       // To the JSON parser the path is just text, so the number inside it has to be checked by
       // whatever reads the path.
       return library(d, R"("A": {"shapes": [{"path": "M 1e999 0 L 5 5", "stroke": "#000000"}]})");
     },
     "lib/a.json:2: \"1e999\" in a path is not a number", 1},
    {"DemoAdDelayOfYears",
     [](const std::string& d) {
       return commandLine(d, {"--ads", "demo:load=9e12"});
     },
     "--ads demo: load needs a whole number from 0 to 3600000, not \"9e12\"", 1},
    {"ShotScaleInHex",
     [](const std::string& d) {
       return commandLine(d, {"--shot-scale", "0x2"});
     },
     "--shot-scale needs a whole number from 1 to 8, not \"0x2\"", 2},

    // Save files and folders that are not as the game wrote them.
    {"SaveValueOfAnotherKind",
     [](const std::string& d) {
       return save(d, "INSERT INTO flags VALUES('t6', 2.5)", kToTheTitle);
     },
     "changed by another program (1 rows the game does not write)", 0},
    {"SaveTableWithoutItsConstraints",
     [](const std::string& d) {
       // Rebuilding the table with two bare columns lets in a NULL key and a NULL value. The
       // message is about the tables, not about a count of bad rows as in the row above.
       return save(d,
                   "DROP TABLE flags; CREATE TABLE flags(key, value);"
                   "INSERT INTO flags VALUES(NULL, 1), ('saved', NULL)",
                   kToTheTitle);
     },
     "changed by another program (its tables are not the game's)", 0},
    {"SaveHoldingAnItemNeverTaken",
     [](const std::string& d) {
       // Leaves i5 without its t5, a contradiction between rows that are each well formed. The
       // script goes on into play to show that the repaired save can be used.
       return save(d, "DELETE FROM flags WHERE key = 't5'; INSERT INTO flags VALUES('i5', 1)",
                   kContinueAndPlay);
     },
     "the saved game contradicts itself; repaired as the game can be: i5 is in the bag, so t5 "
     "is taken",
     0},
    {"ReadOnlySaveFolder", readOnlyFolder,
     "this run will not be saved (the saved game there is loaded and left as it is)", 0},
    // Failures reported as what they are.
    {"DiskFullFromTheStart", fullDisk,
     "it is lost, and the next start continues the game as it was last saved", 0},
    {"EmptySaveFolderName",
     [](const std::string& d) {
       return commandLine(d, {"--save-dir", ""});
     },
     "--save-dir expects a value, not an empty one", 2},
    {"EmptyTraceName",
     [](const std::string& d) {
       return commandLine(d, {"--trace", ""});
     },
     "--trace expects a value, not an empty one", 2},

    // Text from settings, and input echoed in error lines.
    {"LinkOfBrokenUtf8",
     [](const std::string& d) {
       // The byte C3 opens a two-byte UTF-8 sequence, but 28 is an ordinary "(" and cannot
       // complete it.
       return content(d, "settings.json", settingsWithLink("\"https://example.org/\xC3\x28\""));
     },
     "settings.json:12: syntax error while parsing value - invalid string: ill-formed UTF-8 byte",
     1},
    {"LinkWithAControlCharacter",
     [](const std::string& d) {
       return content(d, "settings.json", settingsWithLink("\"https://example.org/\\u0007\""));
     },
     "the value of Store_developer is not plain text: byte 21 is a control character", 1},
    {"SetOfBrokenUtf8",
     [](const std::string& d) {
       return commandLine(d, {"--set", "Store_game1=\xFF"});
     },
     "--set Store_game1: the value is not plain text: byte 1 is not UTF-8", 1},
    {"SetNameWithAControlCharacter",
     [](const std::string& d) {
       return commandLine(d, {"--set", "Store\x1b[2J=x"});
     },
     "unknown setting \"Store\\u001b[2J\"", 1},
    {"ScriptWordWithControlCharacters",
     [](const std::string& d) { return script(d, "tap\x1b[2J\x07 1 2\n"); },
     "run.script:1: unknown command \"tap\\u001b[2J\\u0007\"\n", 1},
    {"ScriptWordWithC1ControlsAndDelete",
     [](const std::string& d) {
       // The literal is split because a hex escape takes every hex digit that follows: "\x9b2J"
       // would read 9b2 as one value. C2 9B is the UTF-8 form of the control character U+009B.
       return script(d,
                     "tap\xc2\x9b"
                     "2J\x7f 1 2\n");
     },
     "run.script:1: unknown command \"tap\\u009b2J\\u007f\"\n", 1},
    {"ScriptPathWithAC1Control",
     [](const std::string& d) { return script(d, "frames 1\ntap a\xc2\x85z\n"); },
     "run.script:2: no object at path \"a\\u0085z\"\n", 1},
    {"SetNameWithAC1Control",
     [](const std::string& d) {
       return commandLine(d, {"--set",
                              "Store\xc2\x9b"
                              "2J=x"});
     },
     "unknown setting \"Store\\u009b2J\"", 1},
    {"ScriptPathOfMegabytes",
     [](const std::string& d) { return script(d, "tap " + repeat("x", 1 << 20) + "\n"); },
     "run.script:1: the line is longer than the 10000 bytes allowed\n", 1},
    {"ScriptLineOfMegabytesAfterOthers",
     [](const std::string& d) { return script(d, "frames 1\n\n# " + repeat("x", 50 << 20)); },
     "run.script:3: the line is longer than the 10000 bytes allowed\n", 1},
    {"ScriptPathBeyondItsLimit",
     [](const std::string& d) { return script(d, "drag a to " + repeat("x", 2000) + "\n"); },
     "run.script:1: an object path of 2000 bytes is longer than the 1000 allowed\n", 1},

    // Failures that once ended the run with exit code 0 and no word.
    {"ScriptIsAFolder",
     [](const std::string& d) {
       auto args = headless(d, "");
       // Index 2 is the value of --script. The save folder serves as the folder to be read, since
       // the test has already created it.
       args[2] = d + "/save";
       return Launch{args};
     },
     "/save:1: cannot read the script: Is a directory", 1},
    {"TraceOnAFullDevice",
     [](const std::string& d) {
       // /dev/full can be opened but refuses every write with "No space left on device", so the
       // error shows up only when the trace is written.
       return commandLine(d, {"--trace", "/dev/full"});
     },
     "plumvale: /dev/full: cannot write the trace: No space left on device", 1},

    // A key given twice in a content file: JSON would let the second win unseen.
    {"ClassTwiceInOneFile",
     [](const std::string& d) { return library(d, "\"A\": {},\n\"A\": {\"frames\": 2}"); },
     "lib/a.json:3: key \"A\" is given twice (first on line 2)", 1},
    {"LabelTwiceInOneClip",
     [](const std::string& d) {
       return library(d, "\"A\": {\"frames\": 3, \"labels\": {\n\"x\": 1,\n\"x\": 2}}");
     },
     "lib/a.json:4: key \"x\" is given twice (first on line 3)", 1},
    {"SettingTwice",
     [](const std::string& d) {
       std::string s = settingsWithLink("\"https://example.org/6\"");
       s.insert(s.rfind('}'), ",\n  \"Store_game1\": {\"value\": \"https://example.org/7\"}\n");
       return content(d, "settings.json", s);
     },
     "settings.json:14: key \"Store_game1\" is given twice (first on line 7)", 1},
    {"RecipeFieldTwice",
     [](const std::string& d) {
       return content(d, "sounds/knife.json",
                      "{\"voices\": [{\"wave\": \"sine\", \"dur\": 0.1,\n\"dur\": 9}]}");
     },
     "sounds/knife.json:2: knife: key \"dur\" is given twice (first on line 1)", 1},
};

// An unprivileged run started by root stays root but without any capability, so file
// permissions hold for it as for any user, and it still reaches the binary and the
// folders wherever the clone is (root's home is closed to other users).
ProcessResult start(const Launch& run) {
  std::vector<std::string> argv{PLUMVALE_BINARY};
  // When the tests do not run as root, permissions already apply and the program is started
  // directly.
  if (run.unprivileged && geteuid() == 0)
    argv = {"/usr/bin/setpriv",    "--inh-caps=-all", "--ambient-caps=-all",
            "--bounding-set=-all", "--no-new-privs",  PLUMVALE_BINARY};
  argv.insert(argv.end(), run.args.begin(), run.args.end());
  return runProgram(argv);
}

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, OneLineThatSaysWhereAndTheExitCode) {
  const std::string dir = freshDir(std::string("bad-input-") + GetParam().name);
  // Must come before make(): builders mount a disk on this folder, seed a save in it or pass it as
  // the script.
  fs::create_directories(dir + "/save");
  Launch run = GetParam().make(dir);
  if (!run.skip.empty()) GTEST_SKIP() << run.skip;
  const ProcessResult r = start(run);

  EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
  // Searches all of standard error, so a row's message need not be on the first line. Rows whose
  // message ends in a line break also prove that nothing follows it on that line.
  EXPECT_THAT(r.err, HasSubstr(GetParam().message));
  // The message is one short line (a usage error adds the usage text after it).
  const std::string first = r.err.substr(0, r.err.find('\n'));
  // Keeps long input, such as a script line of megabytes, from being echoed back in full.
  EXPECT_LT(first.size(), 400u) << first;
  // rfind with position 0 can only match at the very start, so this tests for a prefix.
  EXPECT_EQ(first.rfind("plumvale: ", 0), 0u) << r.err;
  // Nothing a terminal obeys reaches it raw: no DEL, no C1 control (UTF-8 C2 80 to 9F).
  for (size_t i = 0; i < r.err.size(); ++i) {
    // char may be signed, and then bytes from 0x80 up would be negative and never equal 0xc2.
    const auto c = static_cast<unsigned char>(r.err[i]);
    EXPECT_NE(c, 0x7f) << "at byte " << i;
    // The mask keeps the top three bits, so it matches 80 to 9F only: 9B gives 80 and counts as a
    // control, while A9 gives A0 and is an ordinary character. A C2 at the very end has no next
    // byte to look at.
    const bool c1 = c == 0xc2 && i + 1 < r.err.size() &&
                    (static_cast<unsigned char>(r.err[i + 1]) & 0xe0) == 0x80;
    EXPECT_FALSE(c1) << "at byte " << i;
  }
  // The disk has to go first, because a folder cannot be removed while a filesystem is mounted on
  // it.
  run.disk.reset();
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Rows, BadInputTest, ::testing::ValuesIn(kBadInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SaveFolder, AStaleWriteProtectedIndexDoesNotStopSaving) {
  const std::string dir = freshDir("stale-index");
  fs::create_directories(dir + "/save");
  // Not a row of the table, because this run must print nothing at all and the saved keys have to
  // be read back afterwards.
  const ProcessResult r = start(staleIndex(dir));
  EXPECT_EQ(r.exitCode, 0) << r.err;  // Continue was offered
  EXPECT_EQ(r.err, "");
  // The run saved again: the play screen's marker and clue reached the file.
  const auto keys = savedKeys(dir + "/save");
  // Clue4_Saw was not among the seeded keys, so finding it proves that this run wrote to the file.
  // The check of t5 below shows that the old progress was kept as well.
  EXPECT_EQ(keys.count("Clue4_Saw"), 1u) << ::testing::PrintToString(keys.size());
  EXPECT_EQ(keys.at("t5"), StoreValue(true));
  fs::remove_all(dir);
}

TEST(SaveFolder, AReadOnlyFolderIsToldOnTheTitle) {
  const std::string dir = freshDir("read-only-notice");
  fs::create_directories(dir + "/save");
  Launch run = readOnlyFolder(dir);
  // Has to be outside the save folder, which the game cannot write to in this test.
  const std::string out = dir + "/out";  // the trace and the shots, written by the game
  fs::create_directories(out);
  // Replaces the script that readOnlyFolder wrote. The launch arguments already name this path, so
  // they need no change.
  writeFile(dir + "/run.script",
            "frames 225\nshot title.png\nwait 6000\nshot later.png\ntap continuebtn\nquit\n");
  run.args.insert(run.args.end(), {"--trace", out + "/trace.jsonl", "--shots", out});
  const ProcessResult r = start(run);
  ASSERT_EQ(r.exitCode, 0) << r.err;  // Continue was offered and taken

  // Told once, when the title opened the store, in the player's words.
  const TraceLog trace = TraceLog::parse(readFile(out + "/trace.jsonl"));
  const auto notices = trace.of("notice");
  ASSERT_EQ(notices.size(), 1u) << r.out;
  EXPECT_EQ(notices[0]["kind"], "continue_not_kept");
  EXPECT_EQ(notices[0]["text"], saveNoticeText(SaveNotice::ContinueNotKept));
  const long title = trace.find("frame", {{"clip", "root"}, {"label", "start"}});
  // A title missing from the trace must stop the test here, since its position is the starting
  // point of the search below.
  ASSERT_GE(title, 0);
  // The first notice in the whole trace must also be the first one found from the title onwards,
  // so none came earlier.
  EXPECT_EQ(trace.find("notice"), trace.find("notice", Json::object(), title))
      << "after the title came";
  EXPECT_LT(trace.find("notice"), trace.tapOn("continuebtn"));
  // On screen over the title, gone six seconds later.
  EXPECT_TRUE(noticeShownIn(out + "/title.png"));
  EXPECT_FALSE(noticeShownIn(out + "/later.png"));
  fs::remove_all(dir);
}

TEST(SaveFolder, BrokenRowsAreKeptAsideUnchanged) {
  const std::string dir = freshDir("broken-rows");
  fs::create_directories(dir + "/save");
  // x'00ff' is a blob, another kind of value that the game does not write, and it is added to the
  // two seeded rows.
  const ProcessResult r = start(save(dir, "INSERT INTO flags VALUES('t6', x'00ff')", kToTheTitle));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> aside;
  for (const auto& e : fs::directory_iterator(dir + "/save"))
    if (e.path().filename().string().find(".broken-") != std::string::npos)
      aside.push_back(e.path().string());
  ASSERT_EQ(aside.size(), 1u) << r.err;
  // Everything of the old save is still in the file kept aside.
  fs::create_directories(dir + "/kept");
  // The copy gets the save's usual file name in a folder of its own, so it is opened as an
  // ordinary database, away from the save folder the game has been using.
  fs::copy_file(aside[0], saveFile(dir).replace(saveFile(dir).find("/save/"), 6, "/kept/"));
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/kept/" + kStoreName + ".sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM flags", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);  // saved, t5, t6
  // The statement has to be finalized first, because sqlite3_close refuses to close a connection
  // that still has one open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pv::testing
