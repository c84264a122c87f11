#pragma once
// Copies the save's write-ahead journal back into the file on a thread of its own, so that
// no write of the game waits for it: a checkpoint writes and syncs many pages, which
// SQLite would otherwise do inside whichever commit made the journal long.

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace pv {

class Checkpointer {
 public:
  // Journal pages (4 KiB each) that make a checkpoint due; SQLite's own default.
  static constexpr int kDuePages = 1000;

  // A connection of its own to `file`, through the VFS named (empty: the default).
  Checkpointer(const std::filesystem::path& file, const std::string& vfs);
  // Lets a checkpoint under way finish, then stops.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // A commit left the journal `pages` long (called on the writing thread, cheaply).
  void committed(int pages);
  // Checkpoints done so far.
  int done() const { return done_; }

 private:
  void run();

  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::condition_variable wake_;
  int dueFrom_ = 0;  // journal pages at the last checkpoint asked for (writing thread only)
  std::atomic<bool> due_{false};
  std::atomic<int> done_{0};
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace pv
