#include "platform/store/checkpointer.h"

#include <sqlite3.h>

namespace pv {

Checkpointer::Checkpointer(const std::filesystem::path& file, const std::string& vfs) {
#ifdef __EMSCRIPTEN__
  // The browser build has no threads: flush() checkpoints, as without a connection.
  (void)file, (void)vfs;
  return;
#endif
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE,
                      vfs.empty() ? nullptr : vfs.c_str()) != SQLITE_OK) {
    // Without a connection of its own the journal just grows until flush() checkpoints.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    return;
  }
  sqlite3_busy_timeout(db_, 2000);
  thread_ = std::thread([this] { run(); });
}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  sqlite3_close_v2(db_);
}

void Checkpointer::committed(int pages) {
  // Under writes that never pause the journal cannot start afresh (each checkpoint ends
  // behind the newest commit), so a checkpoint is due per kDuePages new pages, not at
  // every commit past them.
  if (pages < dueFrom_) dueFrom_ = 0;  // the journal started afresh
  if (pages - dueFrom_ < kDuePages || !db_ || due_.exchange(true)) return;
  dueFrom_ = pages;
  std::lock_guard<std::mutex> lock(mutex_);
  wake_.notify_one();
}

void Checkpointer::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || due_; });
    if (stop_) return;
    lock.unlock();
    // Passive: copies what it can without waiting for the writer, which goes on
    // appending; once everything is copied, the next commit starts the journal afresh.
    // A failure (a full disk) leaves the journal as it is, to be tried at the next one.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    ++done_;
    due_ = false;
    lock.lock();
  }
}

}  // namespace pv
