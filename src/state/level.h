#pragma once
// The level as one table (content/level.json): every room object with its room, its item,
// what it needs and what it gives, its sounds, frames, passage, slots and flags, and the
// rooms and close-ups. The room registry, the drop rules, the close-ups' back rooms and the
// item kinds are read from it; its steps (what a player can do, what that needs and gives,
// in flags) tell what is open now. A fault in the file throws ContentError "file:line: what".

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "state/flag_table.h"

namespace pv {

class Gamevar;

enum class RowKind {
  Pickup,       // an item lying in a room
  Use,          // a target that one item is used on
  Slots,        // a slot group that several items are laid into
  Papers,       // the inspect window's paper assembly
  Lock,         // a lock opened by a tap
  LockView,     // a room's own view of a lock opened in a close-up
  FourLockSet,  // the container of four locks
  Hotspot,      // a room object that opens a panel
  Dial,         // a panel of dials
  Sequence,     // a panel of buttons pressed in order
  Board,        // a token board
  Nest,         // the nest in its room
  NestPanel,    // the nest's close-up
  EggPlace,     // a place of the nest's close-up that takes the egg
  Egg,          // the clip class of an egg place
  Door,         // the escape door
  ExitPanel,    // a panel with nothing but its exit button
};

// What an item is for once in the bag.
enum class ItemUse { Tool, View, Paper, Egg };

// A flag and the value a step needs it to have, or gives it.
struct FlagTerm {
  Flag flag;
  bool value = true;
};

// One row of the table. Which fields a row has depends on its kind; the rest stay empty.
struct LevelRow {
  RowKind kind = RowKind::Pickup;
  std::string where;  // "file:line" of the row
  std::string className, name, room;
  int item = 0;  // pick-up: the item it gives; use target, egg place: the item used
  // pick-up
  ItemUse use = ItemUse::Tool;
  int view = 0;                // the inspect window's frame that views the item
  std::optional<Flag> clue;    // pick-up: seen when viewed; slot group: given on completion
  std::optional<Flag> marker;  // paper: its starter marker
  std::vector<Flag> needs;     // what must hold first, as listed (the game checks panels')
  // use target, slot group, lock, hotspot: the animation
  bool locked = true;                 // use target: locked (true) or free animation
  std::map<int, std::string> sounds;  // frame -> sound
  std::vector<int> objhitFrames;
  int lockOff = 0, last = 0;
  std::string passage;  // a door's child leading to this room
  // slot group, paper assembly
  std::vector<int> slots, completion;
  std::string timer;
  bool showsItem = false, overlapsGroup = false, evenWithPanelOpen = false;
  // lock, lock view, four-lock set
  int lock = 0;  // N: flag winNclick
  std::optional<Flag> lockFlag;
  std::string opens;  // "click", "fourSet", "animated"
  std::vector<int> locks;
  // hotspot, egg place: its flag; panels, door: solved
  std::optional<Flag> flag;
  std::string panel;  // the slot it opens, "pz10" to "pz40"
  bool animated = false;
  std::optional<Flag> solved;
  std::vector<int> answer, removes;
  std::vector<Flag> answerFrom;  // what shows the answer to the player
  std::string answerSeen;        // where, in words
  std::string hotspot;           // the room object that plays once solved, "pz1" to "pz4"
  // board
  std::string rule;
  std::vector<std::vector<int>> paths;
  std::vector<int> start;
  int startFrame = 0;
  // egg place, egg
  std::string place;
  bool giveBackFirst = false;
  // exit-only panel: its child `picture` shows the goal found once this flag holds
  std::optional<Flag> picture;
};

struct LevelRoom {
  std::string where;  // "file:line" of its row
  std::string room, name;
  std::string back;  // a close-up's room; empty for a room
};

// Something the player can do: open once every need holds.
struct LevelStep {
  std::string name;     // "take the knife", "use the knife on the chilli ..."
  const LevelRow* row;  // the object it is done at
  std::string room;     // where: a frame label of the play screen, or "inspect"
  std::vector<FlagTerm> needs, gives;
};

class Level {
 public:
  // Reads and checks a level file.
  static std::unique_ptr<Level> read(const std::string& path);
  // Checks the text of a level file; `file` names it in the errors.
  static std::unique_ptr<Level> parse(const std::string& text, const std::string& file);

  // The level the game runs: the one `install` read, or else the build tree's own.
  static const Level& current();
  // Start-up: reads and checks the level file and makes it the current one.
  static void install(const std::string& path);

  const std::string& file() const { return file_; }
  const std::vector<LevelRow>& rows() const { return rows_; }
  std::vector<const LevelRow*> rows(RowKind kind) const;
  const std::vector<LevelRoom>& rooms() const { return rooms_; }
  const LevelRoom* room(const std::string& name) const;
  const std::vector<Flag>& startFlags() const { return start_; }

  // Items 1 to itemCount(), each given by one pick-up.
  int itemCount() const { return static_cast<int>(pickups_.size()); }
  const LevelRow* pickupOf(int item) const;
  // The use target or slot group an item is used on, null for none.
  const LevelRow* useOf(int item) const;
  // The row of a class, null for none.
  const LevelRow* rowOf(const std::string& className) const;
  // The locks that the panel of a panel hotspot waits for (its dials', buttons' or board's
  // `needs` that are lock flags), in the order they are listed; none for another row.
  std::vector<const LevelRow*> locksBefore(const LevelRow& hotspot) const;

  const std::vector<LevelStep>& steps() const { return steps_; }
  // The steps whose needs hold in `flags`, in table order.
  std::vector<const LevelStep*> stepsOpenNow(const Gamevar& flags) const;
  // Every need of `step` holds in `flags` (a flag table index -> value).
  static bool open(const LevelStep& step, const std::vector<bool>& flags);
  // What doing `step` leaves in `flags`: its gifts, and the clue of a slot group it completes.
  void play(const LevelStep& step, std::vector<bool>& flags) const;

 private:
  Level() = default;
  void buildSteps();

  std::string file_;
  std::vector<LevelRow> rows_;
  std::vector<LevelRoom> rooms_;
  std::vector<Flag> start_;
  std::vector<const LevelRow*> pickups_;  // entry N-1: item N
  std::vector<LevelStep> steps_;
};

}  // namespace pv
