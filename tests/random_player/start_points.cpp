#include "start_points.h"

#include <fstream>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>

#include "state/save_store.h"

namespace pv {
namespace {

namespace fs = std::filesystem;

// Past the intro, New game (or Continue), Play on the instructions page.
const std::vector<std::string> kNewGame = {"frames 215", "tap Playgame1", "wait 100",
                                           "tap Playgame2", "wait 500"};
const std::vector<std::string> kContinue = {"frames 215", "tap continuebtn", "wait 100",
                                            "tap Playgame2", "wait 500"};

std::vector<std::string> linesOf(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<StartPoint> makeStartPoints(const fs::path& walkthrough, const fs::path& saves) {
  std::vector<StartPoint> points = {{"a new game", kNewGame, {}}};
  const std::vector<std::string> lines = linesOf(walkthrough);
  // Before each part, and where the walkthrough first goes into each room: some doors
  // open only late in a part (the hall's after the eggs).
  const std::regex part(R"(# ([0-9]+)\. (.*))"), room(R"(tap (pg[0-9]+))");
  std::set<std::string> entered = {"pg1"};
  for (size_t at = 0; at < lines.size(); ++at) {
    std::smatch m;
    std::string name;
    if (std::regex_match(lines[at], m, part) && m[1] != "1")
      name = "part " + m[1].str() + " (" + m[2].str() + ")";
    else if (std::regex_match(lines[at], m, room) && entered.insert(m[1]).second)
      name = "the way into " + m[1].str();
    else
      continue;
    name += ", continued from the save of " + walkthrough.filename().string() + " lines 1 to " +
            std::to_string(at);
    const fs::path folder = saves / std::to_string(at);
    fs::create_directories(folder);
    {
      RandomGame game(1, {name, {lines.begin(), lines.begin() + at}, {}}, folder);
      game.flush();
    }
    points.push_back({name, kContinue, folder / (std::string(kStoreName) + ".sqlite")});
  }
  return points;
}

}  // namespace pv
