// The layers call downwards only (rooms -> play -> shell -> state -> platform, the app
// above them all), and game code never reaches an SDL, Cairo, Pango or SQLite header,
// neither directly nor through a header of ours.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pv::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Layer of a path under src/, lowest first; -1 outside the layers.
int layerOf(const std::string& path) {
  // Each prefix ends in a slash, so only a whole top folder matches. The ranks give the permitted
  // direction: a file may include its own rank or lower, as rooms/ (4) may include play/ (3).
  static const std::pair<const char*, int> layers[] = {
      {"platform/", 0}, {"state/", 1}, {"shell/", 2}, {"play/", 3}, {"rooms/", 4}, {"app/", 5}};
  for (const auto& [prefix, rank] : layers)
    if (path.rfind(prefix, 0) == 0) return rank;
  return -1;
}

bool isGameCode(const std::string& path) {
  // Ranks 1 to 4 leave out platform/ (0) and app/ (5), which may include the system libraries, and
  // paths outside the layers (-1).
  const int layer = layerOf(path);
  return layer >= 1 && layer <= 4;
}

bool isForbiddenSystemHeader(const std::string& header) {
  // Anchored at the start, so it matches by prefix: SDL.h, SDL_mixer.h and SDL2/SDL.h all match,
  // while a project path such as platform/render/painter.h does not.
  static const std::regex forbidden(R"(^(SDL2?/|SDL[_.]|cairo|pango/|pango|sqlite3))");
  return std::regex_search(header, forbidden);
}

struct Include {
  std::string header;
  bool ours;  // "..." rather than <...>
  int line;
};

std::vector<Include> includesOf(const fs::path& file) {
  // Group 1 is the opening quote or bracket, which tells our headers from system ones; group 2 is
  // the path. Spaces around the # are allowed, but a line starting with // does not match.
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> out;
  std::ifstream in(file);
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    // Counted before matching, so line numbers start at 1 and lines without an include count too.
    ++line;
    std::smatch m;
    if (std::regex_search(text, m, include)) out.push_back({m[2], m[1] == "\"", line});
  }
  return out;
}

// Every fault of the tree under `src`, as "path:line: what".
std::vector<std::string> layeringProblems(const fs::path& src) {
  std::map<std::string, std::vector<Include>> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    // Keys are paths relative to src with forward slashes, the form layerOf tests and quoted
    // includes are looked up in. An include must therefore be spelled from src to be followed.
    if (ext == ".h" || ext == ".cpp")
      files[fs::relative(entry.path(), src).generic_string()] = includesOf(entry.path());
  }
  // The forbidden system header that a file of ours reaches, itself or through others.
  std::map<std::string, std::string> reaches;
  // A depth-first search that returns the first forbidden header found, as "<cairo.h>", or "" for
  // none. It is a std::function because the lambda calls itself.
  std::function<std::string(const std::string&, std::set<std::string>&)> reach =
      [&](const std::string& file, std::set<std::string>& path) -> std::string {
    if (auto it = reaches.find(file); it != reaches.end()) return it->second;
    // A header not in the tree ends the search here, and so does one already on the current chain;
    // without the latter, headers including each other would recurse forever.
    if (!files.count(file) || !path.insert(file).second) return "";
    std::string found;
    for (const Include& inc : files[file]) {
      if (!inc.ours && isForbiddenSystemHeader(inc.header)) found = "<" + inc.header + ">";
      if (inc.ours && found.empty()) found = reach(inc.header, path);
      if (!found.empty()) break;
    }
    // The path holds only the chain being followed, so a header reached again by another branch is
    // not taken for a cycle.
    path.erase(file);
    return reaches[file] = found;
  };

  std::vector<std::string> out;
  for (const auto& [file, includes] : files) {
    const int layer = layerOf(file);
    for (const Include& inc : includes) {
      const std::string at = file + ":" + std::to_string(inc.line) + ": ";
      // Checked for every file, platform and app included. Equal ranks pass; play/ (3) including
      // rooms/ (4) is reported.
      if (inc.ours && layerOf(inc.header) > layer)
        out.push_back(at + "includes " + inc.header + " of a layer above its own");
      if (!isGameCode(file)) continue;
      if (!inc.ours && isForbiddenSystemHeader(inc.header)) {
        out.push_back(at + "game code includes <" + inc.header + ">");
      } else if (inc.ours) {
        // Starts from the included header, since a direct system include was handled above. Each
        // search gets its own empty chain.
        std::set<std::string> path;
        if (std::string chain = reach(inc.header, path); !chain.empty())
          out.push_back(at + "game code reaches " + chain + " through " + inc.header);
      }
    }
  }
  return out;
}

TEST(Layering, TheGamesSourcesCallDownwardsAndKeepThePlatformsLibrariesOut) {
  // If the source folder is absent, the directory iterator throws and the test fails rather than
  // passing on nothing.
  EXPECT_THAT(layeringProblems(fs::path(PLUMVALE_CONTENT_DIR) / ".." / "src"), IsEmpty());
}

TEST(Layering, EachKindOfFaultIsFound) {
  struct Case {
    const char* file;
    const char* text;
    std::string problem;  // "" for a file that is fine
  };
  // All rows are written into one tree and checked together, so they depend on each other:
  // play/h.cpp reaches cairo only because the painter.h row exists.
  const Case cases[] = {
      {"play/a.cpp", "#include \"rooms/pickup.h\"\n",
       "play/a.cpp:1: includes rooms/pickup.h of a layer above its own"},
      {"state/b.h", "// note\n#include \"shell/score.h\"\n",
       "state/b.h:2: includes shell/score.h of a layer above its own"},
      {"platform/core/c.h", "#include \"state/gamevar.h\"\n",
       "platform/core/c.h:1: includes state/gamevar.h of a layer above its own"},
      {"rooms/d.cpp", "#include <SDL.h>\n", "rooms/d.cpp:1: game code includes <SDL.h>"},
      {"shell/e.cpp", "  #  include <cairo.h>\n", "shell/e.cpp:1: game code includes <cairo.h>"},
      {"state/f.cpp", "#include <sqlite3.h>\n", "state/f.cpp:1: game code includes <sqlite3.h>"},
      {"play/g.cpp", "#include <pango/pangocairo.h>\n",
       "play/g.cpp:1: game code includes <pango/pangocairo.h>"},
      {"play/h.cpp", "#include \"platform/render/painter.h\"\n",
       "play/h.cpp:1: game code reaches <cairo.h> through platform/render/painter.h"},
      {"platform/render/painter.h", "#include <cairo.h>\n", ""},
      {"platform/sound/mix.cpp", "#include <SDL_mixer.h>\n", ""},
      {"app/main.cpp", "#include \"rooms/pickup.h\"\n#include <SDL.h>\n", ""},
      {"rooms/pickup.h", "#include \"play/x.h\"\n#include <vector>\n", ""},
  };
  // The process id keeps test runs going on at the same time out of each other's folder; leftovers
  // under the same name are removed first, as they would be scanned too.
  const fs::path root = fs::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
  fs::remove_all(root);
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    fs::create_directories((root / c.file).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scan.
    std::ofstream(root / c.file) << c.text;
    if (!c.problem.empty()) expected.push_back(c.problem);
  }
  std::vector<std::string> found = layeringProblems(root);
  // Faults come out in path order, not in the order of the rows, so both lists are sorted.
  // Comparing them whole also catches a false alarm on a row that expects none.
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, expected);
  fs::remove_all(root);
}

}  // namespace
}  // namespace pv::testing
