#pragma once
// The level as a player meets it, written down independently of the game's own rows: every
// step a player takes (an item taken, used or laid, a lock opened, a panel solved, an item
// looked at), where it is taken, what must be true before it and what the save holds after
// it; and how the rooms and close-ups connect. The playthrough generator plays these steps
// in any order the needs allow.

#include <string>
#include <vector>

namespace pv::testing {

// A save key and the value it must have (a key never written counts as false).
struct Condition {
  std::string key;
  bool value = true;
};

// A place of a slot group or of the paper assembly: the flag it sets when it takes an item,
// and a stage point over it.
struct Slot {
  std::string key;
  double x = 0, y = 0;
};

// What a step does. Items in the bag are reached by scrolling the bag to them first.
struct Action {
  enum class Op { Line, DragItemTo, DropIntoSlot, ShowItem } op = Op::Line;
  std::string line;  // a script line (Line) or the path dropped on (DragItemTo)
  int item = 0;
  std::vector<Slot> slots;  // DropIntoSlot: released over one of these that is still empty
};

struct Step {
  std::string name;    // for reports: "take 46", "use 46 on chillys", "panel clickNum7"
  std::string where;   // the play screen's frame label it is played on
  bool panel = false;  // played in a panel that has an exit button
  std::vector<Condition> needs, done;
  std::vector<Action> actions;
};

// One way from a room or close-up to another: tapping `path`.
struct Passage {
  std::string from, to, path;
  std::vector<Condition> needs;
};

const std::vector<Step>& levelSteps();
const std::vector<Passage>& levelPassages();

}  // namespace pv::testing
