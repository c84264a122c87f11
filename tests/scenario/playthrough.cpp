#include "scenario/playthrough.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/core/library.h"
#include "play/level_hints.h"
#include "scenario/level_steps.h"
#include "state/gamevar.h"
#include "state/level.h"
#include "support/child_process.h"
#include "support/run_process.h"
#include "support/save_files.h"

namespace pv::testing {
namespace {

using Json = nlohmann::json;

const std::vector<std::string> kNewGame = {"frames 215", "tap Playgame1", "wait 100",
                                           "tap Playgame2", "wait 500"};
const std::vector<std::string> kContinue = {"frames 215", "tap continuebtn", "wait 100",
                                            "tap Playgame2", "wait 100"};
// Longer than every animation, timer, fly-in and completion a step sets off.
constexpr int kSettleMs = 4000;
constexpr int kEndMs = 12000;
constexpr int kMaxRushMs = 600;
// The bag's scroll buttons and the panels' exit button, stage points.
constexpr double kBagX = 745, kBagUpY = 419.75, kBagDownY = 31.75;
constexpr double kExitX = 612, kExitY = 53.75;
constexpr double kBagDragFromX = 744, kBagLeft = 690;

struct Point {
  double x, y;
};

// The game run as a child process reading its script from a pipe; what it did is read back
// from its trace after each `sync`.
class TracedGame {
 public:
  TracedGame(const std::string& saveDir, unsigned seed, std::string& script) : script_(script) {
    static int games = 0;
    const std::string dir = freshDir("playthrough-" + std::to_string(++games));
    trace_ = dir + "/trace.jsonl";
    output_ = dir + "/output.txt";
    child_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{PLUMVALE_BINARY, "--headless", "--script", "-", "--save-dir",
                                 saveDir, "--trace", trace_, "--seed", std::to_string(seed)},
        std::map<std::string, std::string>{}, output_, true);
  }

  void send(const std::string& line) {
    script_ += line + "\n";
    if (!child_->running()) return;
    try {
      child_->send(line + "\n");
    } catch (const std::exception&) {
    }
  }

  // Lets the game run what was sent and reads its trace; false when the game stopped.
  bool sync() {
    const int leavesBefore = leaves_;
    script_ += "leave\n";
    try {
      child_->send("leave\n");
    } catch (const std::exception&) {
      return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      readTrace();
      if (leaves_ > leavesBefore) return true;
      if (!child_->running()) {
        readTrace();
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  int quit() {
    send("quit");
    return child_->wait(30);
  }

  std::string output() const { return readFile(output_); }
  const std::string& label() const { return label_; }
  const std::string& rootLabel() const { return rootLabel_; }

  std::map<std::string, bool> keys;
  std::vector<int> bag;  // held items, top of the column first
  // Points tapped before, by the frame they were tapped on: ways out, and where items were
  // dropped.
  std::map<std::string, std::vector<Point>> exits, objects;
  bool recordDrops = false;  // drops read now are onto room objects
  std::string lastHint;      // the step the last hint named, empty for none
  int lastHintLevel = 0;
  int hints = 0;

 private:
  void readTrace() {
    std::ifstream in(trace_);
    in.seekg(static_cast<std::streamoff>(offset_));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    for (size_t nl = chunk.find('\n'); nl != std::string::npos; nl = chunk.find('\n', start)) {
      event(Json::parse(chunk.substr(start, nl - start)));
      start = nl + 1;
    }
    offset_ += start;
  }

  void event(const Json& e) {
    const std::string ev = e.value("ev", "");
    if (ev == "hint") {
      lastHint = e.value("step", "");
      lastHintLevel = e.value("level", 0);
      ++hints;
    } else if (ev == "frame") {
      (e.value("clip", "") == "play" ? label_ : rootLabel_) = e.value("label", "");
    } else if (ev == "store" && e.value("op", "") == "write" && e.at("value").is_boolean()) {
      keys[e.at("key").get<std::string>()] = e.at("value").get<bool>();
    } else if (ev == "inventory") {
      if (e.value("op", "") == "clickFunction") {
        const int item = e.at("item").get<int>();
        if (std::find(bag.begin(), bag.end(), item) == bag.end()) bag.push_back(item);
      } else {
        const std::string icon = e.value("icon", "");
        const int item = icon.size() > 1 ? std::atoi(icon.c_str() + 1) : 0;
        bag.erase(std::remove(bag.begin(), bag.end(), item), bag.end());
      }
    } else if (ev == "input") {
      const std::string op = e.value("op", "");
      const std::string target = e.value("target", "");
      const Point p{e.value("x", 0.0), e.value("y", 0.0)};
      if (op == "leave") ++leaves_;
      if (op == "press") pressed_ = target;
      // Where an item was dropped in a room: its target or group is still there to tap.
      if (op == "release" && recordDrops && p.x < kBagLeft && pressed_.size() > 1 &&
          pressed_[0] == 'i' && std::isdigit(static_cast<unsigned char>(pressed_[1])))
        objects[label_].push_back(p);
      if (op == "tap" && (target == "downbtn" || target.rfind("pg", 0) == 0))
        exits[label_].push_back(p);
    }
  }

  std::string& script_;
  std::unique_ptr<ChildProcess> child_;
  std::string trace_, output_, label_, rootLabel_, pressed_;
  size_t offset_ = 0;
  int leaves_ = 0;
};

// Where each pick-up and lock is tapped, by the flag its tap sets: learnt once from the
// walkthrough's trace, so a step can be tapped by its point while the room is locked (a tap
// by name would find nothing to reach).
const std::map<std::string, Point>& objectPoints() {
  static const std::map<std::string, Point> points = [] {
    const std::string dir = freshDir("playthrough-points");
    const ProcessResult r =
        runPlumvale({"--headless", "--script",
                     std::string(PLUMVALE_CONTENT_DIR) + "/../tests/scenario/walkthrough.script",
                     "--save-dir", dir, "--trace", dir + "/trace.jsonl"});
    if (r.exitCode != 0) throw std::runtime_error("the walkthrough failed: " + r.err);
    std::map<std::string, Point> out;
    Point last{0, 0};
    std::istringstream in(readFile(dir + "/trace.jsonl"));
    for (std::string l; std::getline(in, l);) {
      const Json e = Json::parse(l);
      if (e.value("ev", "") == "input" && e.value("op", "") == "tap")
        last = {e.value("x", 0.0), e.value("y", 0.0)};
      if (e.value("ev", "") == "store" && e.value("op", "") == "write" && e.at("value") == true)
        out.emplace(e.at("key").get<std::string>(), last);
    }
    return out;
  }();
  return points;
}

bool holds(const std::map<std::string, bool>& keys, const std::vector<Condition>& conditions) {
  for (const Condition& c : conditions) {
    const auto it = keys.find(c.key);
    if ((it != keys.end() && it->second) != c.value) return false;
  }
  return true;
}

std::string unmet(const std::map<std::string, bool>& keys,
                  const std::vector<Condition>& conditions) {
  std::string out;
  for (const Condition& c : conditions)
    if (!holds(keys, {c})) out += " " + c.key + (c.value ? " not set" : " still set");
  return out;
}

class Player {
 public:
  explicit Player(const PlaythroughPlan& plan)
      : plan_(plan), order_(plan.seed), timing_(plan.seed * 2654435761u + 1) {}

  PlaythroughResult play() {
    signal(SIGPIPE, SIG_IGN);
    save_ = plan_.saveDir.empty() ? freshDir("playthrough-save") : plan_.saveDir;
    if (plan_.saveDir.empty()) {
      start(kNewGame);
    } else {
      continueSaved();
    }
    while (result_.failure.empty()) {
      if (!game_->sync()) return fail("the game stopped");
      checkOpenHints();
      if (!result_.failure.empty()) break;
      const Step* next = plan_.hintsOnly ? hinted() : pick();
      if (!result_.failure.empty()) break;
      if (!next) break;
      perform(*next);
      if (!result_.failure.empty()) break;
      if (++result_.steps == plan_.quitAt) {
        if (game_->quit() != 0) return fail("quitting did not end the game cleanly");
        result_.script += "# quit; the game started again on the same save\n";
        continueSaved();
      }
    }
    if (!result_.failure.empty()) return finish();
    if (!allDone()) return fail("no step can be played; not done:" + undone());
    game_->send("wait " + std::to_string(kEndMs));
    if (!game_->sync()) return fail("the game stopped at the end");
    if (game_->rootLabel() != "cong") {
      // A game continued after the door's puzzle was solved escapes when the hall is
      // entered again (the door shows its last frame).
      walkTo("pg7");
      game_->send("wait " + std::to_string(kEndMs));
      if (!game_->sync()) return fail("the game stopped at the end");
    }
    if (game_->rootLabel() != "cong") return fail("every step done but no end screen");
    result_.ended = true;
    return finish();
  }

 private:
  void start(const std::vector<std::string>& lines) {
    game_ = std::make_unique<TracedGame>(save_, plan_.seed, result_.script);
    for (const auto& l : lines) game_->send(l);
  }

  void continueSaved() {
    const auto saved = savedKeys(save_);
    if (game_) result_.hints += game_->hints;
    game_.reset();
    start(kContinue);
    for (const auto& [key, value] : saved)
      if (const bool* b = std::get_if<bool>(&value)) game_->keys[key] = *b;
    for (int n = 1; n <= 60; ++n)
      if (game_->keys["i" + std::to_string(n)]) game_->bag.push_back(n);
  }

  PlaythroughResult fail(const std::string& why) {
    if (result_.failure.empty()) {
      std::string out = game_ ? game_->output() : "";
      if (out.size() > 400) out = out.substr(out.size() - 400);
      result_.failure = why + (game_ ? " (on " + game_->label() + ")" : "") +
                        (out.empty() ? "" : "; the game said: " + out);
    }
    return finish();
  }

  PlaythroughResult finish() {
    if (game_) {
      game_->quit();
      result_.hints += game_->hints;
    }
    return result_;
  }

  // The test's own steps open now: needs held, not done, their room reachable.
  std::vector<const Step*> openSteps() const {
    const auto reach = routes();
    std::vector<const Step*> open;
    for (const Step& s : levelSteps())
      if (!holds(game_->keys, s.done) && holds(game_->keys, s.needs) &&
          (s.where.empty() || reach.count(s.where)))
        open.push_back(&s);
    return open;
  }

  // The open step that the level's step `name` is: what it gives is what the step is done
  // by (every condition of its `done` still unmet is one of the level step's gifts).
  const Step* stepFor(const std::string& name) const {
    const LevelStep* level = nullptr;
    for (const LevelStep& l : Level::current().steps())
      if (l.name == name) level = &l;
    if (!level) return nullptr;
    for (const Step* s : openSteps()) {
      int unmet = 0;
      bool given = true;
      for (const Condition& c : s->done) {
        if (holds(game_->keys, {c})) continue;
        ++unmet;
        given =
            given && std::any_of(level->gives.begin(), level->gives.end(), [&](const FlagTerm& t) {
              return t.flag.name() == c.key && t.value == c.value;
            });
      }
      if (unmet > 0 && given) return s;
    }
    return nullptr;
  }

  // The level table's steps open now in rooms the player can walk to, as the game's hints
  // read them from the save's flags.
  std::vector<HintStep> levelStepsOpenNow() const {
    static const Library library = [] {
      Library l;
      l.loadFolder(std::string(PLUMVALE_CONTENT_DIR) + "/library");
      return l;
    }();
    Gamevar flags;
    for (const auto& [key, value] : game_->keys) flags.save(key, value);
    return hintStepsOpenNow(Level::current(), library, flags);
  }

  // Every step a hint could name here must be one the test can play now.
  void checkOpenHints() {
    for (const HintStep& h : levelStepsOpenNow())
      if (!stepFor(h.id)) {
        fail("a hint could name [" + h.id + "], which cannot be played now");
        return;
      }
    ++result_.statesChecked;
  }

  // Three presses of the hint button; the step the third names.
  const Step* hinted() {
    if (game_->rootLabel() == "cong") return nullptr;
    game_->lastHint.clear();
    const int before = game_->hints;
    for (int press = 0; press < 3; ++press) {
      game_->send("tap hint");
      game_->send("wait 100");
    }
    if (!game_->sync()) {
      fail("the game stopped at the hint button");
      return nullptr;
    }
    if (game_->hints != before + 3) {
      fail("three presses of the hint button showed " + std::to_string(game_->hints - before) +
           " hints");
      return nullptr;
    }
    if (game_->lastHint.empty()) {
      if (!allDone()) fail("the hint named nothing; not done:" + undone());
      return nullptr;
    }
    if (game_->lastHintLevel != 3) {
      fail("the third press gave a hint of level " + std::to_string(game_->lastHintLevel));
      return nullptr;
    }
    const Step* s = stepFor(game_->lastHint);
    if (!s) fail("the hint named [" + game_->lastHint + "], which cannot be played now");
    return s;
  }

  bool allDone() const {
    for (const Step& s : levelSteps())
      if (!holds(game_->keys, s.done)) return false;
    return true;
  }

  std::string undone() const {
    std::string out;
    for (const Step& s : levelSteps())
      if (!holds(game_->keys, s.done))
        out += " [" + s.name +
               (holds(game_->keys, s.needs) ? "" : ", needs" + unmet(game_->keys, s.needs)) + "]";
    return out;
  }

  // The frames reachable from here, each with the first passage towards it.
  std::map<std::string, const Passage*> routes() const {
    std::map<std::string, const Passage*> first = {{game_->label(), nullptr}};
    std::deque<std::string> todo = {game_->label()};
    while (!todo.empty()) {
      const std::string at = todo.front();
      todo.pop_front();
      for (const Passage& p : levelPassages()) {
        if (p.from != at || first.count(p.to) || !holds(game_->keys, p.needs)) continue;
        first[p.to] = at == game_->label() ? &p : first[at];
        todo.push_back(p.to);
      }
    }
    return first;
  }

  // The next step: drawn from the level table's steps open now (its needs and gives), and
  // played by the test's own step that does the same. The test's own steps open now must
  // be exactly those: a step the table forgets to open, or opens too early, fails the run.
  const Step* pick() {
    std::vector<const Step*> open;
    for (const HintStep& h : levelStepsOpenNow())
      if (const Step* s = stepFor(h.id); s && std::find(open.begin(), open.end(), s) == open.end())
        open.push_back(s);
    for (const Step* s : openSteps())
      if (std::find(open.begin(), open.end(), s) == open.end()) {
        fail("[" + s->name + "] can be played now, but the level table has it shut");
        return nullptr;
      }
    if (open.empty()) return nullptr;
    return open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(order_)];
  }

  bool walkTo(const std::string& where) {
    for (int hops = 0; !where.empty() && game_->label() != where; ++hops) {
      const auto reach = routes();
      const auto it = reach.find(where);
      if (it == reach.end() || !it->second || hops > 12) {
        fail("cannot walk to " + where);
        return false;
      }
      game_->send("tap " + it->second->path);
      game_->send("wait 300");
      if (!game_->sync()) {
        fail("the game stopped walking to " + where);
        return false;
      }
      if (game_->label() != it->second->to) {
        fail("tapping " + it->second->path + " did not lead to " + it->second->to);
        return false;
      }
    }
    return true;
  }

  void scrollTo(int item) {
    const auto& bag = game_->bag;
    const auto at = std::find(bag.begin(), bag.end(), item);
    if (at == bag.end()) {
      fail("item " + std::to_string(item) + " is not in the bag");
      return;
    }
    const size_t index = static_cast<size_t>(at - bag.begin());
    for (size_t k = 4; k < bag.size(); ++k) game_->send("tap indown"), game_->send("wait 300");
    for (size_t k = 3; k < index; ++k) game_->send("tap inup"), game_->send("wait 300");
  }

  void act(const Action& a) {
    const std::string icon = "i" + std::to_string(a.item);
    switch (a.op) {
      case Action::Op::Line:
        game_->send(a.line);
        return;
      case Action::Op::DragItemTo:
        scrollTo(a.item);
        game_->send("drag " + icon + " to " + a.line);
        return;
      case Action::Op::DropIntoSlot: {
        // The places taken so far, as the game took them.
        if (!game_->sync()) {
          fail("the game stopped");
          return;
        }
        std::vector<const Slot*> empty;
        for (const Slot& s : a.slots)
          if (!holds(game_->keys, {{s.key, true}})) empty.push_back(&s);
        if (empty.empty()) {
          fail("no empty place for item " + std::to_string(a.item));
          return;
        }
        const Slot& at = *empty[std::uniform_int_distribution<size_t>(0, empty.size() - 1)(order_)];
        scrollTo(a.item);
        std::ostringstream mid, end;
        mid << "move " << (kBagDragFromX + at.x) / 2 << " " << at.y;
        end << at.x << " " << at.y;
        for (const std::string& l :
             {"press " + icon, std::string("frames 1"), mid.str(), std::string("frames 1"),
              "move " + end.str(), std::string("frames 1"), "release " + end.str()})
          game_->send(l);
        return;
      }
      case Action::Op::ShowItem:
        scrollTo(a.item);
        game_->send("tap " + icon);
        return;
    }
  }

  void tapAt(Point p, const std::string& what = "") {
    std::ostringstream l;
    l << "tap " << p.x << " " << p.y << (what.empty() ? "" : "  # " + what);
    game_->send(l.str());
  }

  // A single tap on an object in plain sight here (a pick-up or a lock) not yet done.
  static bool oneTap(const Step& s) {
    return s.actions.size() == 1 && s.actions[0].op == Action::Op::Line && !s.panel;
  }
  const Step* anotherTapHere(const Step& step, size_t pick) const {
    std::vector<const Step*> here;
    for (const Step& s : levelSteps())
      if (&s != &step && s.where == step.where && oneTap(s) && holds(game_->keys, s.needs) &&
          !holds(game_->keys, s.done))
        here.push_back(&s);
    return here.empty() ? nullptr : here[pick % here.size()];
  }

  // 0 to 600 ms after the step: away by a way out, a panel's exit, a bag button, another
  // object, the next step at once, or nothing.
  void rush(const Step& step) {
    const int kind = std::uniform_int_distribution<int>(0, 5)(timing_);
    const int delay = std::uniform_int_distribution<int>(0, kMaxRushMs)(timing_);
    const size_t pick = std::uniform_int_distribution<size_t>(0, 1000)(timing_);
    if (!plan_.rush || plan_.calmAfter.count(step.name) || kind == 0) return;
    const auto& exits = game_->exits[game_->label()];
    const auto& objects = game_->objects[game_->label()];
    game_->send("wait " + std::to_string(delay));
    if (kind == 1 && !exits.empty())
      tapAt(exits[pick % exits.size()]);
    else if (kind == 3 && step.panel)
      tapAt({kExitX, kExitY});
    else if (kind == 4 && !objects.empty())
      tapAt(objects[pick % objects.size()]);
    else if (const Step* next = kind == 5 && oneTap(step) ? anotherTapHere(step, pick) : nullptr)
      tapAt(objectPoints().at(next->done[0].key), next->name + " at once");
    else
      tapAt({kBagX, pick % 2 ? kBagUpY : kBagDownY});
    result_.rushedAfter.push_back(step.name);
  }

  void perform(const Step& step) {
    if (!walkTo(step.where)) return;
    game_->recordDrops = !step.where.empty() && !step.panel;
    game_->send("# " + step.name);
    for (const Action& a : step.actions) {
      act(a);
      if (!result_.failure.empty()) return;
    }
    rush(step);
    game_->send("wait " + std::to_string(kSettleMs));
    const bool synced = game_->sync();
    game_->recordDrops = false;
    if (!synced) {
      fail("the game stopped after " + step.name);
      return;
    }
    if (!holds(game_->keys, step.done))
      fail("after [" + step.name + "]:" + unmet(game_->keys, step.done));
  }

  PlaythroughPlan plan_;
  std::mt19937 order_, timing_;
  std::string save_;
  std::unique_ptr<TracedGame> game_;
  PlaythroughResult result_;
};

}  // namespace

PlaythroughResult playThrough(const PlaythroughPlan& plan) {
  return Player(plan).play();
}

PlaythroughResult shrinkFailure(PlaythroughPlan plan, PlaythroughResult failed, int budget) {
  auto tryPlan = [&](const PlaythroughPlan& p) {
    if (budget-- <= 0) return false;
    PlaythroughResult r = playThrough(p);
    if (r.ended) return false;
    plan = p;
    failed = r;
    return true;
  };
  if (plan.quitAt >= 0 && plan.saveDir.empty()) {
    PlaythroughPlan p = plan;
    p.quitAt = -1;
    tryPlan(p);
  }
  // Calm the rushes in halves, then one by one.
  for (size_t chunk = std::max<size_t>(1, failed.rushedAfter.size() / 2); chunk >= 1 && budget > 0;
       chunk /= 2) {
    for (size_t from = 0; from < failed.rushedAfter.size() && budget > 0;) {
      PlaythroughPlan p = plan;
      const auto rushed = failed.rushedAfter;
      for (size_t k = from; k < std::min(rushed.size(), from + chunk); ++k)
        p.calmAfter.insert(rushed[k]);
      if (!tryPlan(p)) from += chunk;
    }
  }
  return failed;
}

}  // namespace pv::testing
