// The random player: plays the real game from a seed with taps, presses, moves,
// releases, drags between the bag and the rooms, the pointer leaving and waits of 0 to
// 600 ms, and checks the game's rules after every event. Each seed starts at one of the
// start points in turn: a new game, or Continue from a save the walkthrough leaves at
// the start of one of its parts. A failure prints its seed, its start and the shortest
// list of events that still fails, as a script to replay with
// `plumvale --headless --script`.
//
//   random_player [--seeds FIRST-LAST] [--events N] [--minutes M]
//
// Prints at the end the screens reached and those of the play screen never reached, and
// one line: runs, events, screens reached, failures. Exit code 1 when anything failed.

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "play/play_screen.h"
#include "random_game.h"
#include "start_points.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
using Op = ScriptCommand::Op;

std::string lineOf(const ScriptCommand& c) {
  auto at = [&](const char* op) {
    std::ostringstream out;
    out << op << ' ' << *c.x << ' ' << *c.y;
    return out.str();
  };
  switch (c.op) {
    case Op::Tap:
      return at("tap");
    case Op::Press:
      return at("press");
    case Op::Move:
      return at("move");
    case Op::Release:
      return at("release");
    case Op::Leave:
      return "leave";
    case Op::Wait:
      return "wait " + std::to_string(c.amount);
    case Op::Frames:
      return "frames " + std::to_string(c.amount);
    default:
      return "quit";
  }
}

ScriptCommand pointer(Op op, double x, double y) {
  ScriptCommand c;
  c.op = op;
  c.x = std::round(x * 10) / 10;  // what the script line says, exactly
  c.y = std::round(y * 10) / 10;
  return c;
}

ScriptCommand timed(Op op, long amount) {
  ScriptCommand c;
  c.op = op;
  c.amount = amount;
  return c;
}

// A save folder of the run's own, gone with it.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "plumvale-random-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Points worth aiming at: the middles of visible objects with a name (arrows, hotspots,
// pick-ups, icons, buttons), found afresh as the screen changes.
void collectTargets(const DisplayObject& object, std::vector<Point>& out, bool icons,
                    bool inBag = false) {
  for (const auto& child : object.children()) {
    if (!child->visible()) continue;
    const bool bag = inBag || child->name() == "inventary";
    if (!child->name().empty() && bag == icons) {
      const Rect box = child->bounds();
      if (box.width > 0 && box.height > 0 && box.width < 800)
        out.push_back({box.x + box.width / 2, box.y + box.height / 2});
    }
    collectTargets(*child, out, icons, bag);
  }
}

// The next few events, made from what the game shows now.
std::vector<ScriptCommand> nextEvents(RandomGame& game, std::mt19937& random) {
  std::vector<Point> targets, icons;
  collectTargets(game.engine().stage(), targets, false);
  collectTargets(game.engine().stage(), icons, true);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  auto somewhere = [&](const std::vector<Point>& from) -> Point {
    if (from.empty() || uniform(0, 1) < 0.2) return {uniform(-20, 820), uniform(-20, 500)};
    const Point p = from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    return {p.x + uniform(-4, 4), p.y + uniform(-4, 4)};
  };
  const double pick = uniform(0, 1);
  if (pick < 0.40) {
    const Point p = somewhere(targets);
    return {pointer(Op::Tap, p.x, p.y)};
  }
  if (pick < 0.50) {
    const Point p = somewhere(uniform(0, 1) < 0.5 ? icons : targets);
    return {pointer(Op::Press, p.x, p.y)};
  }
  if (pick < 0.57) {
    const Point p = somewhere(targets);
    return {pointer(Op::Move, p.x, p.y)};
  }
  if (pick < 0.64) {
    const Point p = somewhere(targets);
    return {pointer(Op::Release, p.x, p.y)};
  }
  if (pick < 0.78) {
    // A drag between the bag and the room, either way, over a few frames.
    const bool fromBag = uniform(0, 1) < 0.8;
    const Point from = somewhere(fromBag ? icons : targets),
                to = somewhere(fromBag ? targets : icons);
    std::vector<ScriptCommand> drag = {pointer(Op::Press, from.x, from.y)};
    const int steps = std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 1; i <= steps; ++i) {
      drag.push_back(pointer(Op::Move, from.x + (to.x - from.x) * i / steps,
                             from.y + (to.y - from.y) * i / steps));
      drag.push_back(timed(Op::Frames, 1));
    }
    drag.push_back(pointer(Op::Release, to.x, to.y));
    return drag;
  }
  if (pick < 0.81) return {timed(Op::Leave, 0)};
  return {timed(Op::Wait, std::uniform_int_distribution<long>(0, 600)(random))};
}

struct Outcome {
  std::string failure;  // "" when the run held
  size_t failedAt = 0;  // index of the failing event
};

// Replays a list of events in a new game from the same start.
Outcome replay(unsigned long seed, const StartPoint& start,
               const std::vector<ScriptCommand>& events) {
  ScratchFolder folder;
  RandomGame game(seed, start, folder.path());
  for (size_t i = 0; i < events.size(); ++i)
    if (std::string why = game.play(events[i]); !why.empty()) return {why, i};
  return {};
}

// Drops ever smaller runs of events while the rest still fails (delta debugging).
std::vector<ScriptCommand> shrink(unsigned long seed, const StartPoint& start,
                                  std::vector<ScriptCommand> events, std::string& failure) {
  int replays = 0;
  constexpr int kMaxReplays = 3000;
  for (size_t chunk = events.size() / 2; chunk >= 1 && replays < kMaxReplays;) {
    bool dropped = false;
    for (size_t at = 0; at < events.size() && replays < kMaxReplays;) {
      std::vector<ScriptCommand> fewer(events.begin(), events.begin() + at);
      fewer.insert(fewer.end(), events.begin() + std::min(events.size(), at + chunk), events.end());
      ++replays;
      Outcome o = replay(seed, start, fewer);
      if (!o.failure.empty()) {
        fewer.resize(o.failedAt + 1);  // nothing after the failure matters
        events = std::move(fewer);
        failure = o.failure;
        dropped = true;
      } else {
        at += chunk;
      }
    }
    if (!dropped) chunk /= 2;
  }
  return events;
}

struct Args {
  unsigned long first = 1, last = 20;
  long events = 2000;
  double minutes = 0;  // 0: no limit of time
};

Args parseArgs(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!value) throw std::invalid_argument(arg + " expects a value");
    if (arg == "--seeds") {
      const std::string v = value;
      const auto dash = v.find('-');
      a.first = std::stoul(v.substr(0, dash));
      a.last = dash == std::string::npos ? a.first : std::stoul(v.substr(dash + 1));
    } else if (arg == "--events") {
      a.events = std::stol(value);
    } else if (arg == "--minutes") {
      a.minutes = std::stod(value);
    } else {
      throw std::invalid_argument("unknown option " + arg);
    }
    ++i;
  }
  if (a.last < a.first || a.events < 1) throw std::invalid_argument("nothing to play");
  return a;
}

// The play screen's rooms and close-ups (its labels) that no screen reached starts with.
std::vector<std::string> notReached(const std::set<std::string>& labels,
                                    const std::set<std::string>& screens) {
  std::vector<std::string> missing;
  for (const std::string& label : labels) {
    const auto at = screens.lower_bound(label);
    const bool reached = at != screens.end() && (*at == label || at->rfind(label + " + ", 0) == 0);
    if (!reached) missing.push_back(label);
  }
  return missing;
}

int run(const Args& args) {
  const auto started = std::chrono::steady_clock::now();
  auto minutesGone = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() / 60;
  };
  ScratchFolder saves;
  const std::vector<StartPoint> starts = makeStartPoints(PLUMVALE_WALKTHROUGH, saves.path());
  long long played = 0;
  unsigned long runs = 0;
  int failures = 0;
  std::set<std::string> screens, labels;
  for (unsigned long seed = args.first; seed <= args.last; ++seed) {
    if (args.minutes > 0 && minutesGone() > args.minutes) break;
    ++runs;
    const StartPoint& start = starts[(seed - 1) % starts.size()];
    std::mt19937 random(static_cast<uint32_t>(seed));
    ScratchFolder folder;
    RandomGame game(seed, start, folder.path());
    if (const PlayScreen* play = game.playScreen())
      for (const auto& [label, frame] : play->clipClass().labels) labels.insert(label);
    std::vector<ScriptCommand> events;
    std::string failure;
    while (static_cast<long>(events.size()) < args.events && failure.empty()) {
      for (const ScriptCommand& c : nextEvents(game, random)) {
        events.push_back(c);
        ++played;
        failure = game.play(c);
        screens.insert(game.screen());
        if (!failure.empty()) break;
      }
    }
    if (failure.empty()) continue;
    ++failures;
    std::cout << "random_player: seed " << seed << " from " << start.name << " failed after "
              << events.size() << " events: " << failure << std::endl;
    const std::vector<ScriptCommand> shortest = shrink(seed, start, events, failure);
    std::cout << "random_player: the shortest list of events that still fails (" << shortest.size()
              << "): " << failure << "\n";
    for (const std::string& line : start.lines) std::cout << line << "\n";
    for (const ScriptCommand& c : shortest) std::cout << lineOf(c) << "\n";
    std::cout << std::flush;
  }
  std::cout << "random_player: screens reached:";
  for (const std::string& screen : screens) std::cout << "\n  " << screen;
  std::cout << "\nrandom_player: rooms and close-ups of the play screen never reached:";
  const std::vector<std::string> missing = notReached(labels, screens);
  for (const std::string& label : missing) std::cout << ' ' << label;
  std::cout << (missing.empty() ? " none\n" : "\n");
  std::cout << "random_player: " << runs << " runs (seeds " << args.first << " to "
            << args.first + runs - 1 << ", " << std::min<size_t>(runs, starts.size()) << " of "
            << starts.size() << " start points), " << played << " events, " << screens.size()
            << " screens reached, " << failures << " failures, " << std::fixed
            << std::setprecision(1) << minutesGone() * 60 << " s" << std::endl;
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pv

int main(int argc, char** argv) {
  try {
    return pv::run(pv::parseArgs(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "random_player: " << e.what() << "\n";
    return 2;
  }
}
