#pragma once
// The save store on disk: one SQLite database a store name, `<folder>/<name>.sqlite`.
//
// Every write is its own committed transaction before the call returns, so a write that
// returned survives the process being killed. A file that is not a store of ours is moved
// aside (never deleted) and the run starts with an empty store; so is a store of ours
// that another program changed (a table or rows the game does not write). A folder or
// file that cannot be written makes the run keep its store in memory, starting from the
// saved game when the file can still be read (also in a read-only folder); a write that
// fails (disk full, I/O error) is kept and tried again with every later write, flush and
// at the end. The file is held for the run alone (SQLite's exclusive locking): a second
// copy of the game on the same save gets none of it and runs in memory. Each of these is
// said on one line on the error stream when it happens, and again at the end if progress
// is lost; none of them stops the game. The player is also told on screen through
// `notices`: once when saving stops working, once more when it works again (the end of
// the run is left to the error stream).
//
// The file is checked to be the one opened at every change, flush and at the end: a save
// deleted, moved or replaced while the game runs is written anew where it belongs, with
// everything the run holds (a file put in its place is kept aside, never overwritten),
// and the player is told. The old journal is never left beside a file it does not belong
// to.

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "platform/core/key_value_store.h"
#include "platform/core/save_notices.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pv {

class SqliteKeyValueStore : public KeyValueStore {
 public:
  // Written to the file's header, so a later version knows what it reads and an
  // unrelated SQLite database is never taken for a save.
  static constexpr int kApplicationId = 0x506c766d;  // "Plvm"
  static constexpr int kSchemaVersion = 1;
  static constexpr const char* kExtension = ".sqlite";

  struct Options {
    // Where the file lives. Empty: there is no folder to save in (`folderProblem` says
    // why) and the store lives in memory for the run.
    std::filesystem::path folder;
    std::string folderProblem;
    std::ostream* errors = nullptr;    // nullptr: std::cerr
    std::function<std::time_t()> now;  // wall clock for moved-aside names; default time()
    std::string vfs;                   // SQLite VFS; empty: the default one
    SaveNotices* notices = nullptr;    // what the player is told on screen; nullptr: nothing
  };

  explicit SqliteKeyValueStore(Options options);
  ~SqliteKeyValueStore() override;
  SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
  SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

  void open(const std::string& name) override;
  std::optional<StoreValue> read(const std::string& key) const override;
  void write(const std::string& key, const StoreValue& value) override;
  // One committed transaction for all of them.
  void writeAll(const std::vector<std::pair<std::string, StoreValue>>& changes) override;
  void clear() override;
  void flush() override;
  std::vector<std::string> keys() const override;

  // False when the run keeps its store in memory only.
  bool persistent() const { return persistent_; }
  // The database file (empty until opened, or when in memory).
  const std::filesystem::path& file() const { return file_; }
  // Changes that have not reached the file yet because writing failed.
  bool hasPending() const { return pendingClear_ || !pending_.empty(); }
  bool durable() const override { return persistent_ && !hasPending(); }

 private:
  // InUse: another copy of the game holds the file.
  enum class Opened { Ok, Broken, Unwritable, InUse };

  // Which file a path leads to; two paths to the same file have the same identity.
  struct Identity {
    unsigned long long device = 0, inode = 0;
    bool operator==(const Identity& o) const { return device == o.device && inode == o.inode; }
  };
  static std::optional<Identity> identityOf(const std::filesystem::path& path);

  Opened openFile(std::string& why);
  bool holdAlone();
  Opened checkSchema(std::string& why);
  bool keepJournalForFlush();
  bool createSchema();
  bool placeIsWritable() const;  // by the file's permissions, not by what SQLite makes of it
  bool prepareStatements();
  void openInMemory(const std::string& why);
  // The run goes on in memory with everything it held.
  void keepInMemory(const std::string& why, std::map<std::string, StoreValue> everything);
  void readCopy(const std::string& name);
  void freeStaleIndex();
  bool moveAside(const std::string& why, std::string& notMoved);
  bool readAll(std::vector<std::pair<std::string, StoreValue>>& rows);
  bool commitPending();
  // The file is still the one opened; if not, everything goes into a new one there.
  void keepHold();
  void writeAnew();
  void rememberIdentity();
  // One line, once until a write succeeds again: what failed, SQLite's reason, and what
  // it means for the player.
  void reportFailure(const std::string& what, const std::string& detail,
                     const std::string& consequence);
  void close();
  void say(std::string line) const;  // one line on the error stream
  void tell(SaveNotice kind) const;  // the player, on screen

  Options options_;
  std::filesystem::path file_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* listKeys_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* restamp_ = nullptr;  // the format written again after a checkpoint
  bool persistent_ = false;
  std::optional<Identity> heldFile_, heldJournal_;  // as opened

  // Changes not yet committed: they read as written and go out with the next write.
  std::map<std::string, StoreValue> pending_;
  bool pendingClear_ = false;
  bool failureReported_ = false;
  bool failing_ = false;  // the player was told that changes do not reach the file
  bool changed_ = false;  // written or cleared since opening
  // The keys of a file that can be read but not written, for the run in memory.
  std::vector<std::pair<std::string, StoreValue>> carried_;
};

}  // namespace pv
