// A game killed between any two commits of its save continues with nothing lost: the
// whole walkthrough is played in memory, and the store as each commit left it is checked.
// After every commit each item taken is in the bag or in its place, and none is in the bag
// without having been taken (support/item_places.h).

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "state/flag_table.h"
#include "support/item_places.h"
#include "support/shell_rig.h"

namespace pv::testing {
namespace {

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
