#pragma once
// The real game with a small play screen of the test's own: rooms "pg1" to "pg7" and the
// close-up "zoomshelf", each holding the drop targets and slot groups of its room (plain
// boxes with the contract's names, frame counts and `obj`K slots), the nest panel `pz20`
// and nest `pz2` on "pg3", arrows between the rooms and a few stand-in pick-ups on "pg1"
// ("take12" ... call `clickFunction` when tapped, as a pick-up does). The inventory, the
// fly-in copy, the inspect window and everything else are the real content.
//
// `step` runs script lines through the headless runner and then checks the inventory's
// invariants; every test here drives the game only through it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "support/shell_rig.h"

namespace pv::testing {

// A target of the test rooms: a box 110 x 110, or a slot group with a 50 x 50 slot
// `obj`K every 70 px, its top-left corner at (x, y) of its room.
struct TestTarget {
  const char* name;
  int frames;
  const char* room;
  double x, y;
  std::vector<int> slots;  // empty for a single target
};

// Every target of the drop rules, in the rooms where they are used, plus `chillys` on the
// close-up and on "pg2" to show that a target on the wrong frame takes nothing.
inline const std::vector<TestTarget>& testTargets() {
  static const std::vector<TestTarget> targets = {
      {"chillys", 40, "pg1", 80, 60, {}},
      {"doors2", 16, "pg1", 240, 60, {}},
      {"fruits", 30, "pg1", 400, 60, {13, 14}},
      {"buggs", 30, "pg1", 80, 260, {33, 34, 35}},
      {"chillys", 40, "zoomshelf", 80, 60, {}},
      {"balls", 15, "pg2", 80, 60, {}},
      {"lockss", 15, "pg2", 240, 60, {}},
      {"dimonds", 30, "pg2", 400, 60, {36, 37}},
      {"chillys", 40, "pg2", 80, 260, {}},
      {"boxsd1", 30, "pg3", 80, 60, {}},
      {"rabbits", 30, "pg3", 240, 60, {29, 30, 31, 32}},
      {"brushes", 41, "pg4", 80, 60, {}},
      {"srewdrives", 21, "pg4", 240, 60, {}},
      {"doors5", 15, "pg4", 400, 60, {}},
      {"banana", 30, "pg4", 80, 260, {22, 23, 24, 25}},
      {"leafs", 24, "pg5", 80, 60, {}},
      {"axesd", 30, "pg5", 240, 60, {}},
      {"boxs5", 27, "pg5", 400, 60, {}},
      {"massks", 30, "pg5", 80, 260, {19, 20, 21}},
      {"redds", 24, "pg6", 80, 60, {}},
      {"hammers", 31, "pg6", 240, 60, {}},
      {"bees", 30, "pg6", 400, 60, {38, 39}},
      {"butterfly", 30, "pg6", 80, 260, {15, 16, 17, 18}},
      {"waters", 69, "pg7", 80, 60, {}},
      {"owlss", 30, "pg7", 240, 60, {26, 27, 28}},
  };
  return targets;
}

inline constexpr int kTestPickups[] = {12, 13, 14, 15, 16};
inline constexpr int kEggFrames = 10;

inline std::string testPlayLibrary() {
  const std::vector<std::pair<std::string, int>> frames = {
      {"pg1", 2},     {"zoomshelf", 3},  {"zoomdesk", 4}, {"zoomchest", 5}, {"zoomclock", 6},
      {"zoomrug", 7}, {"zoomwindow", 8}, {"pg2", 9},      {"pg3", 10},      {"pg4", 11},
      {"pg5", 12},    {"pg6", 13},       {"pg7", 14}};
  auto frameOf = [&](const std::string& label) {
    for (const auto& [l, f] : frames)
      if (l == label) return f;
    throw std::runtime_error("no test frame " + label);
  };
  std::string classes, layers, labels;
  for (const auto& [l, f] : frames)
    labels += (labels.empty() ? "" : ", ") + ("\"" + l + "\": " + std::to_string(f));
  int layer = 0;
  auto place = [&](int frame, const std::string& placement) {
    layers += ",\n{\"name\": \"l" + std::to_string(++layer) +
              "\", \"keys\": [{\"at\": " + std::to_string(frame) + ", \"place\": " + placement +
              "}" + (frame < 14 ? ", {\"at\": " + std::to_string(frame + 1) + "}" : "") + "]}";
  };
  auto num = [](double v) { return std::to_string(static_cast<int>(v)); };

  std::map<std::string, bool> made;
  for (const TestTarget& t : testTargets()) {
    const std::string cls = std::string("Test.") + t.name;
    if (!made[cls]) {
      made[cls] = true;
      const double width = t.slots.empty() ? 110 : 70.0 * t.slots.size() + 30;
      std::string children;
      for (size_t i = 0; i < t.slots.size(); ++i)
        children += std::string(i ? ", " : "") + "{\"class\": \"Test.slot\", \"name\": \"obj" +
                    std::to_string(t.slots[i]) + "\", \"x\": " + num(20 + 70 * i) +
                    ", \"y\": 30, \"visible\": false}";
      classes += ",\n\"" + cls + "\": {\"frames\": " + std::to_string(t.frames) +
                 ", \"shapes\": [{\"rect\": [0, 0, " + num(width) +
                 ", 110], \"fill\": \"#a0704080\"}], \"children\": [" + children + "]}";
    }
    place(frameOf(t.room), std::string("{\"class\": \"") + cls + "\", \"name\": \"" + t.name +
                               "\", \"x\": " + num(t.x) + ", \"y\": " + num(t.y) + "}");
  }
  // The nest panel over "pg3" (shown on its frame 2) and the nest behind it.
  std::string eggs;
  for (int k = 1; k <= 4; ++k)
    eggs += std::string(k > 1 ? ", " : "") + "{\"class\": \"Test.egg\", \"name\": \"egg" +
            std::to_string(k) + "\", \"x\": " + num(20 + 70 * (k - 1)) + ", \"y\": 30}";
  classes +=
      ",\n\"Test.nestpanel\": {\"frames\": 2, \"layers\": [{\"name\": \"back\", "
      "\"keys\": [{\"at\": 2, \"shapes\": [{\"rect\": [0, 0, 310, 110], \"fill\": "
      "\"#40302080\"}]}]}], \"children\": [" +
      eggs + "]}";
  classes += ",\n\"Test.nest\": {\"children\": [" + eggs + "]}";
  place(frameOf("pg3"), R"({"class": "Test.nest", "name": "pz2", "x": 80, "y": 360})");
  place(frameOf("pg3"), R"({"class": "Test.nestpanel", "name": "pz20", "x": 240, "y": 220})");
  for (size_t i = 0; i < std::size(kTestPickups); ++i)
    place(frameOf("pg1"), "{\"class\": \"Test.pickup\", \"name\": \"take" +
                              std::to_string(kTestPickups[i]) + "\", \"x\": " + num(360 + 60 * i) +
                              ", \"y\": 400}");
  place(frameOf("pg1"), R"({"class": "Test.hotspot", "name": "zoomshelf", "x": 420, "y": 260})");
  place(frameOf("zoomshelf"), R"({"class": "BackButton", "name": "downbtn", "x": 345, "y": 438})");
  const char* rooms[] = {"pg1", "pg2", "pg3", "pg4", "pg5", "pg6", "pg7"};
  for (int r = 0; r < 7; ++r) {
    if (r < 6)
      place(frameOf(rooms[r]), std::string(R"({"class": "ArrowRight", "name": ")") + rooms[r + 1] +
                                   R"(", "x": 652, "y": 240})");
    if (r > 0)
      place(frameOf(rooms[r]), std::string(R"({"class": "ArrowLeft", "name": ")") + rooms[r - 1] +
                                   R"(", "x": 40, "y": 240})");
  }

  return R"({"classes": {
"Test.slot": {"shapes": [{"rect": [0, 0, 50, 50], "fill": "#f0c040"}]},
"Test.egg": {"frames": )" +
         std::to_string(kEggFrames) + R"(, "shapes": [{"circle": [25, 25, 25], "fill": "#fff8e0"}]},
"Test.pickup": {"shapes": [{"rect": [0, 0, 40, 40], "fill": "#40a040"}]},
"Test.hotspot": {"shapes": [{"rect": [0, 0, 100, 100], "fill": "#f2c14e40"}]})" +
         classes + R"(,
"game_41": {"frames": 14, "labels": {)" +
         labels + R"(}, "layers": [
{"name": "inventory", "keys": [{"at": 1, "place": {"class": "Inventory", "name": "inventary", "x": 690, "y": 64}}]},
{"name": "inspect", "keys": [{"at": 1, "place": {"class": "InspectWindow", "name": "iner", "x": 400, "y": 240, "scale": 0}}]})" +
         layers + "]}}}";
}

// Targets, eggs and slot groups rest on frame 1 and stop on their last frame, as the
// room objects do (their own behaviour comes with the rooms).
class RestingClip : public Clip {
 public:
  RestingClip(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
    addFrameScript(1, [this] { stop(); });
    if (cls.frames > 1) addFrameScript(cls.frames, [this] { stop(); });
  }
};

// Stands in for a pick-up: a tap takes it away and hands its item to the inventory.
class TestPickup : public Clip {
 public:
  TestPickup(Engine& engine, const ClipClass& cls) : Clip(engine, cls) {
    addFrameScript(1, [this] {
      on(EventType::Tap, "take", [this](PointerEvent&) {
        setVisible(false);
        if (auto* play = dynamic_cast<PlayScreen*>(parent()))
          play->giveItem(std::stoi(name().substr(4)));
      });
    });
  }
};

inline TestPlayContent testPlayContent() {
  return {testPlayLibrary(), [](Behaviours& b) {
            for (const TestTarget& t : testTargets())
              b.add<RestingClip>(std::string("Test.") + t.name);
            b.add<RestingClip>("Test.egg");
            b.add<RestingClip>("Test.nestpanel");
            b.add<TestPickup>("Test.pickup");
          }};
}

// The inventory's invariants: boxes in use max(4, held), the 48 boxes each once in use or
// spare, each held item once, the held flags as the list says, an icon shown only while
// its item is held, and from the moment its copy starts flying in.
inline std::vector<std::string> inventoryFaults(PlayScreen& play) {
  std::vector<std::string> faults;
  const Inventory& inv = play.inventory();
  const size_t held = inv.collectArr().size();
  if (held <= 48 && inv.boxArray().size() != std::max<size_t>(4, held))
    faults.push_back(std::to_string(inv.boxArray().size()) + " boxes in use for " +
                     std::to_string(held) + " items");
  std::map<std::string, int> boxes;
  for (const auto& b : inv.boxArray()) ++boxes[b];
  for (const auto& b : inv.temboxArr()) ++boxes[b];
  for (int n = 1; n <= 48; ++n)
    if (boxes["box" + std::to_string(n)] != 1)
      faults.push_back("box" + std::to_string(n) + " listed " +
                       std::to_string(boxes["box" + std::to_string(n)]) + " times");
  if (boxes.size() != 48) faults.push_back("box lists hold names other than box1..box48");
  std::vector<int> flying;
  for (const auto& c : play.children())
    if (c->className() == "tweenMc") flying.push_back(c->asClip()->currentFrame());
  for (int n = 1; n <= 53; ++n) {
    const std::string name = "i" + std::to_string(n);
    const long count = std::count(inv.collectArr().begin(), inv.collectArr().end(), name);
    if (count > 1) faults.push_back(name + " listed " + std::to_string(count) + " times");
    if (Gamevar::instance().get(name) != (count == 1))
      faults.push_back(name + ": held flag and list disagree");
    auto icon = inv.icon(n);
    if (!icon) {
      faults.push_back("no icon " + name);
      continue;
    }
    if (icon->visible() && count == 0) faults.push_back(name + " shown but not held");
    if (!icon->visible() && std::count(flying.begin(), flying.end(), n))
      faults.push_back(name + " not in the bag while its copy flies in");
  }
  return faults;
}

class ItemsRig {
 public:
  ItemsRig() : content_(testPlayContent()), rig(RigAds::None, {}, &content_) {}

  void newGame() {
    rig.toPlayPage();
    check("start");
  }
  void continueWith(const std::vector<std::string>& flags) {
    rig.continueToPlayPage(flags);
    check("continue");
  }

  // Runs script lines, then checks the invariants.
  void step(const std::string& script) {
    const std::string error = rig.run(script);
    ASSERT_EQ(error, "") << script;
    check(script);
  }
  void wait(int ms) { step("wait " + std::to_string(ms) + "\n"); }
  void check(const std::string& after) {
    EXPECT_THAT(inventoryFaults(play()), ::testing::IsEmpty()) << "after: " << after;
  }

  PlayScreen& play() { return rig.play(); }
  Inventory& inventory() { return play().inventory(); }
  std::shared_ptr<Clip> icon(int item) { return inventory().icon(item); }
  std::shared_ptr<DisplayObject> box(const std::string& name) { return inventory().box(name); }
  Clip& target(const std::string& name) {
    auto c = play().child(name);
    if (!c) throw std::runtime_error("no target " + name + " on " + play().currentLabel());
    return *c;
  }
  // Goes to a room frame the way a player does, by the arrows.
  void goTo(const std::string& room) {
    const int from = std::stoi(play().currentLabel().substr(2));
    const int to = std::stoi(room.substr(2));
    for (int r = from; r != to; r += to > from ? 1 : -1)
      step("tap pg" + std::to_string(to > from ? r + 1 : r - 1) + "\n");
    ASSERT_EQ(play().currentLabel(), room);
  }
  bool locked() { return !play().mouseEnabled(); }
  // The boolean the save store holds under `key`, if any.
  std::optional<bool> stored(const std::string& key) {
    auto v = rig.memory().read(key);
    if (!v || !std::holds_alternative<bool>(*v)) return std::nullopt;
    return std::get<bool>(*v);
  }
  size_t sounds(const std::string& name) {
    size_t n = 0;
    for (const auto& s : rig.played()) n += s.name == name;
    return n;
  }

 private:
  TestPlayContent content_;

 public:
  ShellRig rig;
};

inline std::string at(double x, double y) {
  return std::to_string(x) + " " + std::to_string(y);
}

}  // namespace pv::testing
