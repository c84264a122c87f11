// A game killed between any two commits of its save continues with nothing lost: the
// whole walkthrough is played in memory, and the store as each commit left it is checked.
// After every commit each item taken is in the bag or in its place, and none is in the bag
// without having been taken. Where items go is this test's own table, from the level plan,
// not the game's rows.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "state/flag_table.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

using Flags = std::map<std::string, bool>;

// Items that share a place: each filled slot of the group holds one of them, whichever.
struct SharedPlace {
  std::vector<int> items;
  std::vector<std::string> filled;  // one flag a slot
  const char* allGone;              // set once all of them are used up at once; or null
};

std::vector<std::string> used(std::vector<int> numbers) {
  std::vector<std::string> out;
  for (int n : numbers) out.push_back("h" + std::to_string(n));
  return out;
}

const std::vector<SharedPlace>& sharedPlaces() {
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
const std::map<int, std::string>& ownPlaces() {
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

std::string item(const char* family, int n) {
  return family + std::to_string(n);
}

// What is wrong with the items in a store as a kill would leave it; empty when nothing.
std::vector<std::string> itemFaults(const Flags& f) {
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

std::string walkthrough() {
  std::ifstream in(std::string(PLUMVALE_CONTENT_DIR) + "/../tests/scenario/walkthrough.script");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StepCommits, AKillAfterAnyCommitOfTheWalkthroughLosesNoItem) {
  ShellRig rig;
  rig.start();
  ASSERT_EQ(rig.run(walkthrough()), "");
  ASSERT_EQ(rig.root().currentLabel(), "cong") << "the walkthrough escapes";

  const auto& commits = rig.memory().commits();
  Flags store;
  size_t checked = 0, together = 0;
  for (size_t c = 0; c < commits.size(); ++c) {
    for (const auto& [key, value] : commits[c])
      if (const bool* b = std::get_if<bool>(&value)) store[key] = *b;
    together += commits[c].size() > 1;
    EXPECT_THAT(itemFaults(store), ::testing::IsEmpty()) << "killed after commit " << c;
    ++checked;
  }
  // Every item of the level was taken and used by the end.
  for (int n = 1; n <= 53; ++n) EXPECT_TRUE(store[item("t", n)]) << n;
  EXPECT_GT(checked, 100u);
  EXPECT_GT(together, 50u) << "pick-ups and drops commit their flags together";
}

TEST(StepCommits, APickUpAndADropAreEachOneCommit) {
  struct Case {
    const char* what;
    std::string script;             // after the play page's start
    std::vector<std::string> keys;  // the last commit, all of it
  };
  const Case cases[] = {
      {"the knife taken", "tap zoomdesk\nwait 300\ntap @Symbol124_207\n", {"i46", "t46"}},
      {"the knife used",
       "tap zoomdesk\nwait 300\ntap @Symbol124_207\nwait 1200\ntap downbtn\nwait 300\n"
       "drag i46 to chillys\n",
       {"h46", "i46"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShellRig rig;
    rig.toPlayPage();
    ASSERT_EQ(rig.run(c.script), "");
    const auto& commits = rig.memory().commits();
    ASSERT_FALSE(commits.empty());
    std::vector<std::string> keys;
    for (const auto& change : commits.back()) keys.push_back(change.first);
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys);
  }
}

}  // namespace
}  // namespace pv::testing
