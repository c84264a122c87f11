#pragma once
// The room objects on a small play screen of their own: a root and a play screen with
// seven rooms, every pick-up, locked and free animation and slot group of the tables
// drawn as plain squares with the frame counts and children that the content gives
// them, the real inventory, and the game's own art of the locks, panels, token boards and escape
// door, and the rooms' views of locks (see puzzlePlaces for where they stand). The real root and
// play-screen behaviours run it, so taps, the input lock, the sounds and the save store are the
// game's own. Tests may change the classes before the rig is built (a missing child, a wrong frame
// count).

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/drop_tables.h"
#include "rooms/free_animation.h"
#include "rooms/locked_animation.h"
#include "rooms/pickup.h"
#include "rooms/register_rooms.h"
#include "rooms/slot_group.h"
#include "support/shell_rig.h"

namespace pv::testing {

using Classes = nlohmann::json;

// Where the use targets stand: their room frame.
inline const std::map<std::string, std::string>& targetRooms() {
  static const std::map<std::string, std::string> rooms = {
      {"chillys", "pg1"}, {"doors2", "pg1"},  {"fruits", "pg1"},     {"buggs", "pg1"},
      {"balls", "pg2"},   {"lockss", "pg2"},  {"dimonds", "pg2"},    {"boxsd1", "pg3"},
      {"rabbits", "pg3"}, {"brushes", "pg4"}, {"srewdrives", "pg4"}, {"doors5", "pg4"},
      {"banana", "pg4"},  {"axesd", "pg5"},   {"boxs5", "pg5"},      {"leafs", "pg5"},
      {"massks", "pg5"},  {"hammers", "pg6"}, {"redds", "pg6"},      {"butterfly", "pg6"},
      {"bees", "pg6"},    {"waters", "pg7"},  {"owlss", "pg7"}};
  return rooms;
}

// The room a pick-up lies in: items spread over the seven rooms in turn.
inline std::string pickupRoom(int item) {
  return "pg" + std::to_string((item - 1) % 7 + 1);
}

inline int roomFrame(const std::string& room) {
  const int n = std::stoi(room.substr(2));
  return n == 1 ? 2 : 7 + n;  // pg1 on 2, close-ups on 3 to 8, pg2 to pg7 on 9 to 14
}

inline Classes squareArt(double size) {
  return Classes::array({{{"rect", {0, 0, size, size}}, {"fill", "#8040c0"}}});
}

inline Classes place(const std::string& cls, const std::string& name, double x, double y) {
  Classes p = {{"class", cls}, {"x", x}, {"y", y}};
  if (!name.empty()) p["name"] = name;
  return p;
}

// A keyframe: what a layer shows from frame `at` on (nothing when `placed` is null).
inline Classes key(int at, const Classes& placed = nullptr) {
  Classes k = {{"at", at}};
  if (!placed.is_null()) k["place"] = placed;
  return k;
}

inline Classes layer(const std::vector<Classes>& keys) {
  Classes l = Classes::object();
  l["keys"] = keys;
  return l;
}

// The game's art of the locks, panels, token boards and escape door, and of the rooms.
inline Classes puzzleArt() {
  Classes out = Classes::object();
  for (const char* file : {"locks", "panels", "token_boards", "escape_door", "room_art"}) {
    std::ifstream in(std::string(PLUMVALE_CONTENT_DIR) + "/library/" + file + ".json");
    std::stringstream text;
    text << in.rdbuf();
    const Classes parsed = Classes::parse(text.str(), nullptr, true, true);
    for (auto it = parsed.at("classes").begin(); it != parsed.at("classes").end(); ++it)
      out[it.key()] = it.value();
  }
  return out;
}

// Where the puzzle objects stand: room, class, instance name. Every room has a dial panel
// in slot pz10; "pg3" holds the nest and the escape door.
struct PuzzlePlace {
  const char* room;
  const char* cls;
  const char* name;
};

inline const std::vector<PuzzlePlace>& puzzlePlaces() {
  static const std::vector<PuzzlePlace> places = {
      {"pg1", "Symbol189_243", "pz1"},
      {"pg1", "Symbol189copy_265", "pz10"},
      {"pg2", "Symbol29_50", "pz1"},
      {"pg2", "Symbol29copy_66", "pz10"},
      {"pg3", "Symbol33_166", "pz1"},
      {"pg3", "Symbol33copy_190", "pz10"},
      {"pg4", "Symbol30_143", "pz1"},
      {"pg4", "Symbol30copy2_156", "pz10"},
      {"pg5", "Symbol38_293", "pz1"},
      {"pg5", "Symbol38copy_315", "pz10"},
      {"pg6", "Symbol53_274", "pz1"},
      {"pg6", "Symbol53copy_292", "pz10"},
      {"pg7", "Symbol75_210", "pz1"},
      {"pg7", "Symbol75copy_229", "pz10"},
      {"pg1", "Symbol16_135", "pz2"},
      {"pg1", "Symbol16copy_155", "pz20"},
      {"pg2", "Symbol51_13", "pz2"},
      {"pg2", "Symbol51copy_316", "pz20"},
      {"pg3", "Symbol63_171", "pz2"},
      {"pg3", "Symbol63copy_191", "pz20"},
      {"pg4", "Symbol60_55", "pz2"},
      {"pg4", "Symbol60copy_68", "pz20"},
      {"pg5", "Symbol20_266", "pz2"},
      {"pg5", "Symbol20copy2_291", "pz20"},
      {"pg6", "Symbol58_198", "pz2"},
      {"pg6", "PanelTokens161", "pz20"},
      {"pg7", "Symbol57_234", "pz2"},
      {"pg7", "PanelTokens162", "pz20"},
      {"pg1", "Symbol17copy2_177", "pz3"},
      {"pg1", "Symbol17copy_192", "pz30"},
      {"pg2", "Symbol65_18", "pz3"},
      {"pg2", "PanelTokens163", "pz30"},
      {"pg3", "Symbol5_298", "pz4"},
      {"pg3", "PanelTokens164", "pz40"},
      // locks
      {"pg4", "Symbol2copy48_73", ""},
      {"pg4", "Symbol30copy_75", ""},
      {"pg4", "Symbol118_78", ""},
      {"pg4", "Symbol8copy13_71", ""},
      {"pg5", "LockFourSet", "fourlocks"},
      {"pg6", "Symbol84_149", ""},
      {"pg6", "Symbol92_223", ""},
      {"pg7", "Symbol88_33", ""},
      // the rooms' views of the locks opened in close-ups
      {"pg1", "ParlourWindow", ""},
      {"pg2", "KitchenChest", ""},
  };
  return places;
}

inline bool isPanelSlot(const std::string& name) {
  return name.size() == 4 && name.compare(0, 2, "pz") == 0 && name[3] == '0';
}

// Every class of the rig, keyed by name.
inline Classes rigClasses() {
  Classes c = Classes::object();
  c["AdMobExample"] = {
      {"frames", 6},
      {"labels", {{"start", 3}, {"inst", 4}, {"gamepage", 5}, {"cong", 6}}},
      {"layers", Classes::array({layer({key(5, place("game_41", "gameMc", 0, 0)), key(6)})})}};
  c["Dot"] = {{"shapes", squareArt(24)}};
  c["Passage"] = {{"shapes", squareArt(40)}};

  Classes play = {{"frames", 14}, {"labels", Classes::object()}, {"layers", Classes::array()}};
  for (int n = 1; n <= 7; ++n)
    play["labels"]["pg" + std::to_string(n)] = roomFrame("pg" + std::to_string(n));
  for (int f = 3; f <= 8; ++f) play["labels"]["zoom" + std::to_string(f)] = f;
  std::map<std::string, int> standing;  // objects placed so far in each room
  auto putInRoom = [&](const std::string& room, const std::string& cls, const std::string& name) {
    const int i = standing[room]++;
    const int frame = roomFrame(room);
    std::vector<Classes> keys = {
        key(frame, place(cls, name, 20 + (i % 8) * 80, 60 + (i / 8) * 200))};
    if (frame < 14) keys.push_back(key(frame + 1));
    play["layers"].push_back(layer(keys));
  };

  // The real inventory, so that pick-ups fly into it as in the game.
  play["layers"].push_back(layer({key(1, place("Inventory", "inventary", 690, 64))}));
  for (const PickupRow& row : pickupRows()) {
    c[row.className] = {{"children", Classes::array({place("Dot", "obj", 0, 0)})}};
    putInRoom(pickupRoom(row.item), row.className, "");
  }
  for (const LockedAnimationRow& row : lockedAnimationRows()) {
    c[row.className] = {{"frames", row.last}, {"shapes", squareArt(60)}};
    if (row.passage)
      c[row.className]["layers"] =
          Classes::array({layer({key(row.last, place("Passage", row.passage, 10, 10))})});
  }
  for (const FreeAnimationRow& row : freeAnimationRows())
    c[row.className] = {{"frames", row.last}, {"shapes", squareArt(60)}};
  // A slot of a group that takes any of its items in any slot has a frame per item, as in
  // the content; the hutch's and the papers' slots show only their own.
  for (const SlotGroupRow& row : slotGroupRows()) {
    const bool anyItem = std::any_of(
        slotGroupRules().begin(), slotGroupRules().end(), [&row](const SlotGroupRule& rule) {
          return rule.group == std::string(row.className) && rule.shown == SlotShown::TheSlot;
        });
    const std::string slotClass = anyItem ? std::string("Slot.") + row.className : "Dot";
    if (anyItem) c[slotClass] = {{"frames", row.arr.size()}, {"shapes", squareArt(24)}};
    Classes children = Classes::array();
    for (size_t i = 0; i < row.arr.size(); ++i)
      children.push_back(place(slotClass, "obj" + std::to_string(row.arr[i]), i * 30.0, 0));
    c[row.className] = {{"frames", row.last}, {"children", children}};
  }
  for (const auto& [target, room] : targetRooms()) putInRoom(room, target, target);

  // The puzzle objects: small, along the foot of their room; the panels over everything.
  const Classes art = puzzleArt();
  for (auto it = art.begin(); it != art.end(); ++it) c[it.key()] = it.value();
  c["CloseButton"] = {{"button", true}, {"shapes", squareArt(40)}};
  std::map<std::string, int> along;
  std::vector<Classes> panels;
  for (const PuzzlePlace& p : puzzlePlaces()) {
    const int frame = roomFrame(p.room);
    Classes placed = place(p.cls, p.name, 0, 0);
    std::vector<Classes> keys;
    if (!isPanelSlot(p.name)) {
      const int i = along[p.room]++;
      placed["x"] = 10 + (i % 6) * 110;
      placed["y"] = 330 + (i / 6) * 70;
      placed["scale"] = 0.4;
    }
    keys.push_back(key(frame, placed));
    if (frame < 14) keys.push_back(key(frame + 1));
    if (isPanelSlot(p.name))
      panels.push_back(layer(keys));
    else
      play["layers"].push_back(layer(keys));
  }
  for (const Classes& l : panels) play["layers"].push_back(l);

  // The end screen's five digits.
  c["RigDigit"] = {{"frames", 10}, {"shapes", squareArt(10)}};
  Classes digits = Classes::array();
  for (int i = 1; i <= 5; ++i)
    digits.push_back(place("RigDigit", "L" + std::to_string(i), i * 12.0, 0));
  c["RigScore"] = {{"children", digits}};
  c["AdMobExample"]["layers"].push_back(layer({key(6, place("RigScore", "scoremc", 300, 240))}));
  c["game_41"] = play;
  return c;
}

inline void loadClasses(Library& library, const Classes& classes) {
  for (const char* file : {"items.json", "inventory.json"})
    library.loadFile(ShellRig::content() + "/library/" + file);
  library.loadText(Classes{{"classes", classes}}.dump(), "rig.json");
  library.check();
}

class RoomRig {
 public:
  // `more` gives further classes of the test their behaviour.
  explicit RoomRig(const Classes& classes = rigClasses(),
                   const std::function<void(Behaviours&)>& more = nullptr)
      : shell(RigAds::None, {}, nullptr, [&classes](Library& l) { loadClasses(l, classes); }) {
    registerRooms(shell.engine.behaviours(), shell.engine.library(), "rig.json");
    if (more) more(shell.engine.behaviours());
    shell.sharedA().open(kStoreName);  // as the title screen does
    Gamevar::instance().setStore(&shell.sharedA());
    shell.start();
    shell.root().gotoAndStop("gamepage");
    shell.wait(20);  // the play screen's start-up
  }

  PlayScreen& play() { return shell.play(); }
  Clip& clip(const std::string& path) { return shell.clip(path); }
  // Enters the room afresh, as a visit does, even when it is already shown.
  void show(const std::string& room) {
    if (play().currentLabel() == room) play().gotoAndStop("zoom3");
    play().gotoAndStop(room);
  }
  bool locked() { return !play().mouseEnabled(); }
  // Effect names played since the rig was made.
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const PlayedSound& s : shell.played())
      if (s.op == PlayedSound::Op::Effect) out.push_back(s.name);
    return out;
  }
  bool saved(const std::string& key) { return shell.sharedA().readBool(key); }
  // Presses (and lets go) where the pointer really reaches `path`.
  void press(const std::string& path) { tap(path); }
  // Lets `frames` content frames pass, with the timers due on the way.
  void frames(int n) { shell.engine.runFrames(n); }
  void wait(int64_t ms) { shell.wait(ms); }
  bool zoomsvar() { return play().zoomsvar(); }
  // The trace events of one kind since the rig was made.
  std::vector<Json> traced(const std::string& ev, const Json& fields = Json::object()) {
    return shell.trace().of(ev, fields);
  }
  void tap(const std::string& path) {
    const std::string error = shell.run("tap " + path + "\n");
    if (!error.empty()) throw std::runtime_error(error);
  }

  ShellRig shell;
};

}  // namespace pv::testing
