#pragma once
// Where every item of the level ends up, as the level plan (content/LEVEL.md) has it: the
// tests' own table, not the game's rows. `itemFaults` says what is wrong with the items
// of a set of flags: an item taken that is neither in the bag nor in its place, or one in
// the bag that was never taken.

#include <map>
#include <string>
#include <vector>

namespace pv::testing {

using Flags = std::map<std::string, bool>;

// Items that share a place: each filled slot of the group holds one of them, whichever.
struct SharedPlace {
  std::vector<int> items;
  std::vector<std::string> filled;  // one flag a slot
  const char* allGone;              // set once all of them are used up at once; or null
};

inline std::vector<std::string> used(std::vector<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("h" + std::to_string(n));
  return out;
}

inline const std::vector<SharedPlace>& sharedPlaces() {
  static const std::vector<SharedPlace> places = {
      {{13, 14}, used({13, 14}), nullptr},                  // fruit bowl
      {{15, 16, 17, 18}, used({15, 16, 17, 18}), nullptr},  // butterfly frame
      {{19, 20, 21}, used({19, 20, 21}), nullptr},          // mask board
      {{22, 23, 24, 25}, used({22, 23, 24, 25}), nullptr},  // monkey's tray
      {{26, 27, 28}, used({26, 27, 28}), nullptr},          // owl branch
      {{29, 30, 31, 32}, used({29, 30, 31, 32}), nullptr},  // hutch
      {{33, 34, 35}, used({33, 34, 35}), nullptr},          // big leaf
      {{36, 37}, used({36, 37}), nullptr},                  // jewel case
      {{38, 39}, used({38, 39}), nullptr},                  // hive
      {{43}, {"t54", "t55", "t56", "t57"}, nullptr},        // the nest's egg places
      // The papers: laid on the assembly (the first stays in the bag as well), and all
      // four given up to the tool cabinet.
      {{6, 7, 8, 9}, used({6, 7, 8, 9}), "clickNum8_Corrected"},
  };
  return places;
}

// Items used on one place of their own: the flag that says it happened.
inline const std::map<int, std::string>& ownPlaces() {
  static const std::map<int, std::string> places = [] {
    std::map<int, std::string> p = {{1, "clickNum5_Corrected"},  {2, "clickNum14_Corrected"},
                                    {3, "win14click"},           {4, "clickNum2_Corrected"},
                                    {5, "clickNum13_Corrected"}, {10, "clickNum12_Corrected"},
                                    {11, "clickNum11_Corrected"}};
    for (int n : {12, 40, 41, 42, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53})
      p[n] = "h" + std::to_string(n);
    return p;
  }();
  return places;
}

inline std::string item(const char* family, int n) {
  return family + std::to_string(n);
}

// What is wrong with the items in a store as a kill would leave it; empty when nothing.
inline std::vector<std::string> itemFaults(const Flags& f) {
  auto on = [&](const std::string& key) {
    auto it = f.find(key);
    return it != f.end() && it->second;
  };
  std::vector<std::string> faults;
  for (int n = 1; n <= 53; ++n)
    if (on(item("i", n)) && !on(item("t", n))) faults.push_back(item("i", n) + " without its t");
  for (const auto& [n, place] : ownPlaces())
    if (on(item("t", n)) && !on(item("i", n)) && !on(place))
      faults.push_back("item " + std::to_string(n) + " neither in the bag nor on " + place);
  // The egg comes back to the bag after each of the first three places it fills.
  if (on("t43") && !on("i43") && !(on("t54") && on("t55") && on("t56") && on("t57")))
    faults.push_back("the egg out of the bag with a place of the nest still empty");
  for (const SharedPlace& p : sharedPlaces()) {
    if (p.allGone && on(p.allGone)) continue;
    int gone = 0, filled = 0;
    for (int n : p.items) gone += on(item("t", n)) && !on(item("i", n));
    for (const std::string& slot : p.filled) filled += on(slot);
    if (filled < gone)
      faults.push_back(std::to_string(gone) + " of items " + std::to_string(p.items.front()) +
                       ".. out of the bag, " + std::to_string(filled) + " in their places");
  }
  return faults;
}

}  // namespace pv::testing
