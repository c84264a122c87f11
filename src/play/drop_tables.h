#pragma once
// Which item fits where: the single targets (one item, one target each), the slot
// groups (several items filling the slots of one clip) and the egg places of the nest
// panel, as the level's rows give them (content/level.json). The rules that read them are
// in drop_rules.cpp.

#include <optional>
#include <string>
#include <vector>

#include "state/flag_table.h"

namespace pv {

// Item N used on its target sets `h`N.
struct SingleTargetRule {
  int item;
  const char* room;    // the room frame's label
  const char* target;  // instance name of the target on that frame
};

// Where a slot group tests the overlap and what a filled slot shows.
enum class SlotOverlap { Slot, WholeGroup };  // the slot `obj`K, or the whole group clip
enum class SlotShown { TheSlot, TheItem };    // `obj`K and `h`K, or `obj`N and `h`N

struct SlotGroupRule {
  const char* group;  // instance name of the group clip
  const char* room;
  int firstItem, lastItem;
  std::vector<int> slots;       // tried in this order; slot K is the child `obj`K
  std::vector<int> completion;  // the group completes when all these `h` flags are set
  const char* callback;         // name of its completion timer
  std::optional<Flag> clue;     // seen the moment the group completes
  SlotShown shown = SlotShown::TheSlot;
  SlotOverlap overlap = SlotOverlap::Slot;
  bool evenWithPanelOpen = false;
};

// Egg place k of the nest panel `pz20`.
struct EggPlace {
  const char* panelChild;  // the egg clip of `pz20` tested and started
  Flag flag;
  const char* nestChild;  // the egg of the nest `pz2` stopped at its last frame
};

const std::vector<SingleTargetRule>& singleTargetRules();
const std::vector<SlotGroupRule>& slotGroupRules();
const std::vector<EggPlace>& eggPlaces();
// Every egg place filled: the egg is no longer given back.
bool allEggsPlaced();

// The egg, placed once on each egg place, and where it goes: the room, the nest panel's
// slot and the nest.
int eggItem();
const std::string& eggRoom();
const std::string& nestPanel();
const std::string& nestHotspot();

const SingleTargetRule* singleTargetFor(int item);
const SlotGroupRule* slotGroupFor(int item);

}  // namespace pv
