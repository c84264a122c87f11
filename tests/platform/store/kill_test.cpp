// A real process writes flags one committed write at a time and is killed with SIGKILL
// at a random moment; every write it reported done must be in the store afterwards, and
// the store must open cleanly. Round after round on the same file, as a player whose
// phone kills the game again and again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <sstream>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "platform/store/writer/write_plan.h"

extern char** environ;

namespace pv {
namespace {

using testing::TempFolder;

constexpr int kRounds = 30;
constexpr int kWritesPerRound = 300;

// Starts the writer with its standard output on a pipe; returns the reading end.
pid_t startWriter(const std::filesystem::path& folder, uint32_t seed, int& readEnd) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string dir = folder.string(), seedText = std::to_string(seed),
              count = std::to_string(kWritesPerRound);
  char* argv[] = {const_cast<char*>(PLUMVALE_STORE_WRITER), dir.data(), seedText.data(),
                  count.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, PLUMVALE_STORE_WRITER, &actions, nullptr, argv, environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

// Reads reported lines until `wanted` of them have come (or the pipe ends); returns how
// many came in all.
int readReports(int fd, int wanted, int already, std::string& pendingText) {
  int reported = already;
  char buffer[4096];
  while (reported < wanted) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    pendingText.append(buffer, static_cast<size_t>(n));
    for (size_t at; (at = pendingText.find('\n')) != std::string::npos;) {
      EXPECT_EQ(std::stoi(pendingText.substr(0, at)), reported) << "reports out of order";
      pendingText.erase(0, at + 1);
      ++reported;
    }
  }
  return reported;
}

std::string show(const std::optional<StoreValue>& v) {
  if (!v) return "absent";
  if (const bool* b = std::get_if<bool>(&*v)) return *b ? "true" : "false";
  return "\"" + std::get<std::string>(*v) + "\"";
}

TEST(KillTest, EveryWriteReportedDoneSurvivesSigkill) {
  TempFolder dir;
  std::map<std::string, StoreValue> saved;  // what the store must hold
  std::mt19937 random(20180605);
  int killedMidway = 0;

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const auto seed = static_cast<uint32_t>(round + 1);
    // Some rounds are killed before the first report (while starting or opening).
    int killAfter = round % 6 == 0 ? 0 : 1 + static_cast<int>(random() % kWritesPerRound);

    int fd = -1;
    pid_t pid = startWriter(dir.path(), seed, fd);
    ASSERT_GT(pid, 0);
    std::string text;
    int reported = readReports(fd, killAfter, 0, text);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    reported = readReports(fd, kWritesPerRound + 1, reported, text);  // those still in the pipe
    close(fd);
    if (WIFSIGNALED(status))
      ++killedMidway;
    else
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the writer failed";

    std::ostringstream errors;
    SqliteKeyValueStore::Options options;
    options.folder = dir.path();
    options.errors = &errors;
    SqliteKeyValueStore store(options);
    store.open("plumvale05062018odrel");
    ASSERT_EQ(errors.str(), "") << "the store did not open cleanly";
    ASSERT_TRUE(store.persistent());

    // Every reported write is there; the one in flight at the kill may be there or not.
    for (int i = 0; i < reported; ++i) {
      testing::PlannedWrite w = testing::plannedWrite(seed, i);
      saved[w.key] = w.value;
    }
    std::optional<testing::PlannedWrite> inFlight;
    if (reported < kWritesPerRound) inFlight = testing::plannedWrite(seed, reported);
    std::vector<std::string> keys = store.keys();
    for (const std::string& key : keys) {
      bool known = saved.count(key) || (inFlight && inFlight->key == key);
      EXPECT_TRUE(known) << key << " was never written";
    }
    for (const auto& [key, value] : saved) {
      std::optional<StoreValue> found = store.read(key);
      bool inFlightValue = inFlight && inFlight->key == key && found == inFlight->value;
      EXPECT_TRUE(found == value || inFlightValue)
          << key << ": " << show(found) << ", reported " << show(value);
    }
    if (inFlight && store.read(inFlight->key) == inFlight->value)
      saved[inFlight->key] = inFlight->value;
  }
  for (const std::string& name : dir.entries())
    EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
  // The kills must really land while writing, or this proves nothing.
  EXPECT_GE(killedMidway, kRounds / 2);
}

}  // namespace
}  // namespace pv
