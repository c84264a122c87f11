#include "state/save_check.h"

#include "state/gamevar.h"

namespace pv {
namespace {

// Items 1 to 53 each have a pick-up; their icon is in the bag only once it was taken.
constexpr int kPickedItems = 53;

// Flags no part of the game ever sets (so a save never holds them true): their family
// and numbers.
struct NeverSet {
  const char* prefix;
  int first, last;
};

constexpr NeverSet kNeverSet[] = {
    {"i", 54, 54}, {"i", 59, 60}, {"t", 58, 65},   {"h", 1, 5},     {"h", 10, 11},
    {"h", 43, 43}, {"h", 54, 70}, {"win", 12, 13}, {"Clue", 7, 10},
};

}  // namespace

std::vector<std::string> repairContradictions(Gamevar& gv) {
  std::vector<std::string> repaired;
  for (int n = 1; n <= kPickedItems; ++n) {
    if (gv.get("i", n) && !gv.get("t", n)) {
      gv.save("t", n, true);
      repaired.push_back("i" + std::to_string(n) + " is in the bag, so t" + std::to_string(n) +
                         " is taken");
    }
  }
  // The window of papers is open only while it shows; a run starts with it closed.
  if (gv.get("innerwindow")) {
    gv.save("innerwindow", false);
    repaired.push_back("innerwindow is set, but the window of papers is closed at the start");
  }
  const FlagTable& table = FlagTable::get();
  for (const NeverSet& range : kNeverSet) {
    for (int n = range.first; n <= range.last; ++n) {
      const auto index = table.find(range.prefix, n);
      if (!index || !gv.get(table.name(*index))) continue;
      gv.save(table.name(*index), false);
      repaired.push_back(table.name(*index) + " is set, but nothing in the game sets it");
    }
  }
  return repaired;
}

}  // namespace pv
