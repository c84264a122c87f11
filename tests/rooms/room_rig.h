#pragma once
// The room objects on a small play screen of their own: a root and a play screen with
// seven rooms, every pick-up, locked and free animation and slot group of the tables
// drawn as plain squares with the frame counts and children that the content gives
// them, and the real inventory. The real root and play-screen behaviours run it, so taps, the input
// lock, the sounds and the save store are the game's own. Tests may change the classes before the
// rig is built (a missing child, a wrong frame count).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
  for (const SlotGroupRow& row : slotGroupRows()) {
    Classes children = Classes::array();
    for (size_t i = 0; i < row.arr.size(); ++i)
      children.push_back(place("Dot", "obj" + std::to_string(row.arr[i]), i * 30.0, 0));
    c[row.className] = {{"frames", row.last}, {"children", children}};
  }
  for (const auto& [target, room] : targetRooms()) putInRoom(room, target, target);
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
  void tap(const std::string& path) {
    const std::string error = shell.run("tap " + path + "\n");
    if (!error.empty()) throw std::runtime_error(error);
  }

  ShellRig shell;
};

}  // namespace pv::testing
