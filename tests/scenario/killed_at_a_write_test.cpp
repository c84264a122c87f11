// The real game killed with SIGKILL at a write of its save, then continued: strace's
// fault injection kills a playthrough just before its n-th pwrite (each commit of the
// save's journal is a pair of them), for n spread over the whole playthrough: the
// walkthrough, and rushed playthroughs made by the generator (their scripts replayed). The next
// start continues the saved game (every kill after the first that left one to continue),
// whose items must all be in the bag or in their place,
// and whose bag must hold exactly the items the flags say are held; then the playthrough
// generator continues it again and plays it to the end screen.
//
// PLUMVALE_KILL_STRIDE=k kills at every k-th write (8 unless told; 1 is every write);
// PLUMVALE_KILL_FINISH_STRIDE=m plays every m-th continued game to the end (3 unless told);
// PLUMVALE_KILL_PLAYTHROUGHS=g kills g generated playthroughs (seeds 1 to g; 1 unless told).

#include <cstdlib>
#include <iostream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "scenario/playthrough.h"
#include "support/item_places.h"
#include "support/run_process.h"

namespace pv::testing {
namespace {

const std::string kWalkthrough =
    std::string(PLUMVALE_CONTENT_DIR) + "/../tests/scenario/walkthrough.script";
const char* const kContinue = "frames 215\ntap continuebtn\nwait 100\ntap Playgame2\nwait 100\n";

int envStride(const char* name, int fallback) {
  const char* v = std::getenv(name);
  const int n = v ? std::atoi(v) : fallback;
  return n > 0 ? n : fallback;
}
int stride() {
  return envStride("PLUMVALE_KILL_STRIDE", 8);
}
// Every how many continued games are played on to the end screen.
int finishStride() {
  return envStride("PLUMVALE_KILL_FINISH_STRIDE", 3);
}

ProcessResult underStrace(const std::string& script, const std::vector<std::string>& straceArgs,
                          const std::string& dir) {
  // LeakSanitizer cannot run under ptrace: the traced run goes without it (the continued
  // runs, untraced, keep it).
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string noLeaks =
      "ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : std::string()) + "detect_leaks=0";
  std::vector<std::string> argv = {"/usr/bin/strace", "-f", "-qq",           "-E",
                                   noLeaks,           "-e", "trace=pwrite64"};
  argv.insert(argv.end(), straceArgs.begin(), straceArgs.end());
  for (const std::string& a : {std::string(PLUMVALE_BINARY), std::string("--headless"),
                               std::string("--script"), script, std::string("--save-dir"), dir})
    argv.push_back(a);
  return runProgram(argv);
}

bool haveStrace() {
  return std::getenv("PATH") && runProgram({"/usr/bin/strace", "-V"}).exitCode == 0;
}

// Kills the game playing `script` at every stride()-th write of its save, continues each
// killed game and checks it, and plays every finishStride()-th one to the end screen.
void killAtEachWrite(const std::string& script, const std::string& name) {
  // How many writes the whole script makes.
  const std::string counted = freshDir("kill-count-" + name);
  const auto whole = underStrace(script, {"-o", counted + "/writes"}, counted + "/save");
  ASSERT_EQ(whole.exitCode, 0) << whole.err;
  const std::string log = readFile(counted + "/writes");
  int writes = 0;
  for (size_t at = log.find("pwrite64("); at != std::string::npos;
       at = log.find("pwrite64(", at + 1))
    ++writes;
  ASSERT_GT(writes, 100);

  int runs = 0, continued = 0, finishedRuns = 0, failures = 0;
  for (int n = 1; n <= writes; n += stride()) {
    SCOPED_TRACE("killed at write " + std::to_string(n) + " of " + std::to_string(writes));
    const std::string dir = freshDir("kill-" + name + "-" + std::to_string(n));
    const auto killed = underStrace(
        script,
        {"-o", "/dev/null", "-e", "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(n)}, dir);
    ++runs;
    EXPECT_NE(killed.exitCode, 0) << "the game was not killed";
    const auto next =
        runPlumvale({"--headless", "--script", "-", "--save-dir", dir, "--dump-state"},
                    std::string(kContinue) + "quit\n");
    if (next.exitCode != 0 && next.err.find("continuebtn") != std::string::npos) {
      // Killed before the play page first saved: nothing to continue, nothing lost. Once
      // a game was saved, every later kill must leave one to continue.
      EXPECT_EQ(continued, 0) << next.err;
      failures += continued != 0;
      continue;
    }
    ASSERT_EQ(next.exitCode, 0) << next.err;
    ++continued;
    const auto state = nlohmann::json::parse(next.out.substr(next.out.find('{')));
    Flags flags;
    for (auto it = state["Gamevar"].begin(); it != state["Gamevar"].end(); ++it)
      if (it->is_boolean()) flags[it.key()] = it->get<bool>();
    const auto faults = itemFaults(flags);
    EXPECT_THAT(faults, ::testing::IsEmpty());
    std::vector<std::string> held, bag = state["play"]["collectArr"];
    for (int i = 1; i <= 53; ++i)
      if (flags[item("i", i)]) held.push_back(item("i", i));
    EXPECT_THAT(bag, ::testing::UnorderedElementsAreArray(held));
    failures += !faults.empty() || bag.size() != held.size();
    // And the killed game can still be won: continued once more and played to the end
    // (every finishStride()-th one, and the last, killed in the escape itself).
    const bool last = n + stride() > writes;
    if (continued % finishStride() != 0 && !last) continue;
    PlaythroughPlan plan;
    plan.seed = static_cast<unsigned>(n);
    plan.saveDir = dir;
    const PlaythroughResult finished = playThrough(plan);
    EXPECT_TRUE(finished.ended) << finished.failure;
    failures += !finished.ended;
    finishedRuns += finished.ended;
  }
  std::cout << "kill campaign, " << name << ": " << writes << " store writes, " << runs
            << " kills (every " << stride() << "), " << continued << " continued, " << finishedRuns
            << " played to the end, " << failures << " failures\n";
}

TEST(KilledAtAStoreWrite, EveryKilledWalkthroughContinuesWithNoItemLost) {
  if (!haveStrace()) GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
  killAtEachWrite(kWalkthrough, "walkthrough");
}

// A rushed playthrough leaves rooms, panels and the bag in the middle of animations and
// timers, so its kills land in states the walkthrough never reaches.
TEST(KilledAtAStoreWrite, EveryKilledRushedPlaythroughContinuesWithNoItemLost) {
  if (!haveStrace()) GTEST_SKIP() << "strace is not installed (scripts/install-deps installs it)";
  const int seeds = envStride("PLUMVALE_KILL_PLAYTHROUGHS", 1);
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("rushed playthrough, seed " + std::to_string(seed));
    PlaythroughPlan plan;
    plan.seed = static_cast<unsigned>(seed);
    plan.rush = true;
    const PlaythroughResult played = playThrough(plan);
    ASSERT_TRUE(played.ended) << played.failure;
    const std::string script = freshDir("kill-script-" + std::to_string(seed)) + "/script.txt";
    writeFile(script, played.script);
    killAtEachWrite(script, "rushed seed " + std::to_string(seed));
  }
}

}  // namespace
}  // namespace pv::testing
