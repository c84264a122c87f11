// Writes the puzzle dependency chart of the level table as Graphviz: one box a step, an
// arrow from the step that gives a flag to each step that needs it, the steps ranked by
// the earliest round they can be done in (every open step played each round; a step is
// open once its needs hold and its room can be walked to), so the chains open side by side
// stand side by side. With a trace (--trace FILE, a headless
// run's) it prints instead how many steps are open after each store write of that run.
//   level_chart LEVEL.json > chart.dot
//   level_chart LEVEL.json --trace walkthrough.trace

#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_lines.h"
#include "platform/core/library.h"
#include "play/level_hints.h"
#include "state/gamevar.h"
#include "state/level.h"

namespace {

using pv::Level;
using pv::LevelStep;

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
  return out + "\"";
}

// A step is open when its needs hold and the player can walk to its room (the rooms' arrows
// are in the art: the play screen's frames in the library beside the level).
class OpenSteps {
 public:
  OpenSteps(const Level& level, const std::string& levelPath) : level_(level) {
    const auto slash = levelPath.rfind('/');
    library_.loadFolder((slash == std::string::npos ? "." : levelPath.substr(0, slash)) +
                        "/library");
  }

  // Call once the flags changed, before asking `open`.
  void update(const std::vector<bool>& flags) {
    pv::Gamevar gamevar;
    for (size_t i = 0; i < flags.size(); ++i)
      if (flags[i]) gamevar.save(pv::FlagTable::get().name(i), true);
    rooms_ = pv::roomsOpenNow(level_, library_, gamevar);
  }

  bool open(const LevelStep& s, const std::vector<bool>& flags) const {
    return Level::open(s, flags) && (s.room == "inspect" || rooms_.count(s.room));
  }

 private:
  const Level& level_;
  pv::Library library_;
  std::set<std::string> rooms_;
};

std::vector<bool> startFlags(const Level& level) {
  std::vector<bool> flags(pv::FlagTable::get().size());
  for (pv::Flag f : level.startFlags()) flags[f.index()] = true;
  return flags;
}

void chart(const Level& level, OpenSteps& steps) {
  // Rounds: every step open at the start of a round is played in it.
  std::vector<bool> flags = startFlags(level);
  std::map<const LevelStep*, int> round;
  for (int r = 1;; ++r) {
    steps.update(flags);
    std::vector<const LevelStep*> open;
    for (const LevelStep& s : level.steps())
      if (!round.count(&s) && steps.open(s, flags)) open.push_back(&s);
    if (open.empty()) break;
    std::cerr << "round " << r << ": " << open.size() << " steps open\n";
    for (const LevelStep* s : open) {
      round[s] = r;
      level.play(*s, flags);
    }
  }
  // Who gives each flag first.
  std::map<size_t, const LevelStep*> giver;
  for (const LevelStep& s : level.steps())
    for (const pv::FlagTerm& g : s.gives)
      if (g.value && !giver.count(g.flag.index())) giver[g.flag.index()] = &s;
  std::map<std::string, std::string> colour = {
      {"pg1", "#f3d9e6"}, {"pg2", "#dcebd5"}, {"pg3", "#d8eaf5"}, {"pg4", "#f6e7c8"},
      {"pg5", "#e3dccf"}, {"pg6", "#e6def2"}, {"pg7", "#d3e3d6"}, {"inspect", "#ffffff"}};
  std::cout << "digraph level {\n  rankdir=TB; node [shape=box, style=filled, fontsize=10];\n";
  std::map<int, std::vector<const LevelStep*>> byRound;
  for (const LevelStep& s : level.steps()) byRound[round.count(&s) ? round[&s] : 0].push_back(&s);
  for (const auto& [r, steps] : byRound) {
    std::cout << "  { rank=same; " << quoted("round " + std::to_string(r))
              << " [shape=plaintext, style=\"\"];\n";
    for (const LevelStep* s : steps) {
      const pv::LevelRoom* room = level.room(s->room);
      const std::string back = room && !room->back.empty() ? room->back : s->room;
      std::cout << "    " << quoted(s->name) << " [label="
                << quoted(s->name + "\n" + (room ? room->name : std::string("the bag")))
                << ", fillcolor=" << quoted(colour.count(back) ? colour[back] : "#ffffff")
                << "];\n";
    }
    std::cout << "  }\n";
  }
  for (auto it = byRound.begin(); std::next(it) != byRound.end(); ++it)
    std::cout << "  " << quoted("round " + std::to_string(it->first)) << " -> "
              << quoted("round " + std::to_string(std::next(it)->first)) << " [style=invis];\n";
  for (const LevelStep& s : level.steps()) {
    std::set<const LevelStep*> from;
    for (const pv::FlagTerm& n : s.needs)
      if (n.value && giver.count(n.flag.index()) && giver[n.flag.index()] != &s)
        from.insert(giver[n.flag.index()]);
    for (const LevelStep* f : from)
      std::cout << "  " << quoted(f->name) << " -> " << quoted(s.name) << ";\n";
  }
  std::cout << "}\n";
}

// After each store write of a run, how many steps are open.
int openAlong(const Level& level, OpenSteps& steps, const std::string& tracePath) {
  std::ifstream in(tracePath);
  if (!in) {
    std::cerr << tracePath << ":0: cannot be read\n";
    return 1;
  }
  std::vector<bool> flags = startFlags(level);
  std::string line;
  int write = 0, lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_discarded()) {
      std::cerr << tracePath << ":" << lineNo << ": not a trace line\n";
      return 1;
    }
    if (e.value("ev", "") != "store" || e.value("op", "") != "write") continue;
    auto flag = pv::FlagTable::get().flag(e.value("key", ""));
    if (!flag || !e.contains("value") || !e["value"].is_boolean()) continue;
    flags[flag->index()] = e["value"].get<bool>();
    steps.update(flags);
    int open = 0;
    for (const LevelStep& s : level.steps()) open += steps.open(s, flags) ? 1 : 0;
    std::cout << ++write << " " << e.value("t", 0) << " " << e.value("key", "") << " " << open
              << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--trace")) {
    std::cerr << "usage: level_chart LEVEL.json [--trace FILE]\n";
    return 2;
  }
  try {
    const auto level = Level::read(argv[1]);
    OpenSteps steps(*level, argv[1]);
    if (argc == 4) return openAlong(*level, steps, argv[3]);
    chart(*level, steps);
  } catch (const pv::ContentError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
