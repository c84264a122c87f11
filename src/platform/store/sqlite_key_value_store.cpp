#include "platform/store/sqlite_key_value_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "platform/store/move_aside.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/save_sync.h"
#endif

namespace pv {

namespace {

// Booleans are stored as the integers 0 and 1, the marker as text.
constexpr const char* kCreateTable =
    "CREATE TABLE flags(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Rows the game never writes: a key that is not text, a value that is neither a boolean
// (0 or 1) nor text.
constexpr const char* kForeignRows =
    "SELECT count(*) FROM flags WHERE typeof(key) != 'text' OR NOT ("
    "(typeof(value) = 'integer' AND value IN (0, 1)) OR typeof(value) = 'text')";

int exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The integer that a one-value query returns; rc says whether it ran.
int queryInt(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  int value = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      value = sqlite3_column_int(stmt, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return value;
}

std::string queryText(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* stmt = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  std::string value;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      if (text) value = reinterpret_cast<const char*>(text);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return value;
}

// Damage and foreign content make the file unusable for good; anything else (cannot
// open, read-only, I/O) is a problem of the place, not of the file.
bool damaged(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Empty or missing is a new store; otherwise the 100-byte header must be SQLite's.
bool looksLikeDatabase(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return true;  // SQLite says what is wrong
  if (std::filesystem::file_size(file, ec) == 0) return true;
  static const char kMagic[16] = "SQLite format 3";  // and its terminating zero
  char header[100] = {};
  std::ifstream in(file, std::ios::binary);
  in.read(header, sizeof header);
  return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

// The text of a column; empty for NULL (the checks at opening keep NULL out).
std::string columnText(sqlite3_stmt* stmt, int column) {
  const unsigned char* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

std::optional<StoreValue> columnValue(sqlite3_stmt* stmt, int column) {
  switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
      return StoreValue(sqlite3_column_int(stmt, column) != 0);
    case SQLITE_TEXT:
      return StoreValue(columnText(stmt, column));
    default:
      return std::nullopt;
  }
}

void bindValue(sqlite3_stmt* stmt, int index, const StoreValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) {
    sqlite3_bind_int(stmt, index, *b ? 1 : 0);
  } else {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(Options options) : options_(std::move(options)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
  // The end of the run is the last chance for changes a failed write left behind; if
  // they do not land now, the player hears it once more, plainly. The screens are gone
  // by now: the error stream says it.
  options_.notices = nullptr;
  keepHold();
  if (db_ && persistent_ && hasPending()) {
    failureReported_ = true;
    if (!commitPending())
      say("quitting without saving the latest progress to " + file_.string() +
          ": it is lost, and the next start continues the game as it was last saved");
  } else if (db_ && !persistent_ && changed_) {
    say("quitting: the progress of this run was not saved");
  }
  close();
}

void SqliteKeyValueStore::say(std::string line) const {
  // SQLite's own reports can run over several lines; ours stay on one.
  const std::string banner = "*** in database main ***\n";
  for (size_t at; (at = line.find(banner)) != std::string::npos;) line.erase(at, banner.size());
  std::replace(line.begin(), line.end(), '\n', ' ');
  (options_.errors ? *options_.errors : std::cerr) << "plumvale: " << line << std::endl;
}

void SqliteKeyValueStore::tell(SaveNotice kind) const {
  if (options_.notices) options_.notices->notice(kind, saveNoticeText(kind));
}

void SqliteKeyValueStore::close() {
  for (sqlite3_stmt** stmt :
       {&select_, &upsert_, &deleteAll_, &listKeys_, &begin_, &commit_, &restamp_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  // Closing the last connection checkpoints the journal into the file.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  heldFile_.reset();
  heldJournal_.reset();
}

void SqliteKeyValueStore::open(const std::string& name) {
  if (db_) commitPending();  // opened again: what the old file still owes goes there first
  close();
  pending_.clear();
  pendingClear_ = false;
  failureReported_ = false;
  failing_ = false;
  changed_ = false;
  persistent_ = false;
  carried_.clear();
  file_.clear();

  if (options_.folder.empty()) return openInMemory(options_.folderProblem);
  std::error_code ec;
  std::filesystem::create_directories(options_.folder, ec);
  if (ec) return openInMemory("cannot create " + options_.folder.string() + ": " + ec.message());
  file_ = options_.folder / (name + kExtension);
  freeStaleIndex();

  std::string why;
  Opened opened = openFile(why);
  if (opened == Opened::Broken) {
    std::string notMoved;
    if (!moveAside(why, notMoved))
      return openInMemory("save file " + file_.string() + " is unusable (" + why +
                          ") and could not be moved aside: " + notMoved);
    opened = openFile(why);
  }
  // A file another copy holds is not even copied: it may be half way through a change.
  if (opened == Opened::Unwritable) readCopy(name);
  if (opened != Opened::Ok) openInMemory("cannot save in " + file_.string() + ": " + why);
}

void SqliteKeyValueStore::freeStaleIndex() {
  // A journal index (-shm) left write-protected by an earlier run makes SQLite open the
  // save read-only for good. It holds nothing the journal does not, and no running game
  // can be using it (it could not have written it), so it is made writable or removed.
  // A save that is itself read-only is left as it is.
  namespace fs = std::filesystem;
  const fs::path index = file_.string() + "-shm";
  std::error_code ec;
  if (!fs::exists(index, ec) || ::access(index.c_str(), W_OK) == 0) return;
  if (::access(file_.c_str(), W_OK) != 0) return;
  fs::permissions(index, fs::perms::owner_write, fs::perm_options::add, ec);
  if (::access(index.c_str(), W_OK) != 0) fs::remove(index, ec);
}

void SqliteKeyValueStore::readCopy(const std::string& name) {
  // A save in a folder that takes no new files cannot even be read where it lies: a
  // journalled file needs its index beside it. A private copy of the file and its
  // journal, opened with every check of a real opening, carries the saved game into
  // the run, so the player can still continue it.
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!carried_.empty() || !fs::is_regular_file(file_, ec) || fs::file_size(file_, ec) == 0) return;
  const fs::path copyFolder =
      fs::temp_directory_path(ec) / ("plumvale-read-" + std::to_string(::getpid()));
  fs::remove_all(copyFolder, ec);
  fs::create_directories(copyFolder, ec);
  fs::copy_file(file_, copyFolder / file_.filename(), ec);
  const fs::path journal = file_.string() + "-wal";
  if (!ec && fs::exists(journal))
    fs::copy_file(journal, copyFolder / (file_.filename().string() + "-wal"), ec);
  if (!ec) {
    std::ostringstream quiet;
    Options options;
    options.folder = copyFolder;
    options.errors = &quiet;
    SqliteKeyValueStore copy(options);
    copy.open(name);
    if (copy.persistent())
      for (const std::string& key : copy.keys())
        if (auto value = copy.read(key)) carried_.emplace_back(key, *value);
  }
  fs::remove_all(copyFolder, ec);
}

SqliteKeyValueStore::Opened SqliteKeyValueStore::openFile(std::string& why) {
  // Anything without SQLite's header is judged before SQLite sees it: SQLite would take
  // a journal beside it for an empty one of its own and delete it on closing.
  if (!looksLikeDatabase(file_)) {
    why = "file is not a database";
    return Opened::Broken;
  }
  int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           options_.vfs.empty() ? nullptr : options_.vfs.c_str());
  Opened result = Opened::Ok;
  if (rc != SQLITE_OK) {
    why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    result = Opened::Unwritable;
  } else {
    sqlite3_extended_result_codes(db_, 1);
    // A copy of the game that is just closing lets go of the file within this time.
    sqlite3_busy_timeout(db_, 2000);
    result = holdAlone() ? checkSchema(why) : Opened::Unwritable;
    if (result == Opened::Unwritable && why.empty()) why = sqlite3_errmsg(db_);
    if (result == Opened::Unwritable && (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_BUSY) {
      why = "in use by another copy of the game";
      result = Opened::InUse;
    }
  }
  if (result == Opened::Ok && !prepareStatements()) {
    why = sqlite3_errmsg(db_);
    result = Opened::Unwritable;
  }
  if (result != Opened::Ok) {
    close();
    return result;
  }
  carried_.clear();
  persistent_ = true;
  rememberIdentity();
  return Opened::Ok;
}

std::optional<SqliteKeyValueStore::Identity> SqliteKeyValueStore::identityOf(
    const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return Identity{static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino)};
}

void SqliteKeyValueStore::rememberIdentity() {
  heldFile_ = identityOf(file_);
  heldJournal_ = identityOf(file_.string() + "-wal");
}

void SqliteKeyValueStore::keepHold() {
  if (!db_ || !persistent_) return;
  if (!heldJournal_) heldJournal_ = identityOf(file_.string() + "-wal");  // made since
  const auto now = identityOf(file_);
  if (now && heldFile_ && *now == *heldFile_) return;
  writeAnew();
}

void SqliteKeyValueStore::writeAnew() {
  // Everything the run holds is still readable through the open connection (the old
  // file and its journal stay open even when deleted), with what is waiting on top.
  std::vector<std::pair<std::string, StoreValue>> rows;
  if (!pendingClear_ && !readAll(rows)) rows.clear();
  std::map<std::string, StoreValue> everything(rows.begin(), rows.end());
  for (auto& [key, value] : pending_) everything[key] = value;

  // The old connection lets go without a checkpoint: SQLite would copy the journal into
  // the file it holds and then delete the journal by its name, which may now be another
  // file's.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  const std::optional<Identity> oldJournal = heldJournal_;
  close();
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path journal = file_.string() + "-wal";
  // Our journal left here belongs to the file that went: beside any other it would be
  // replayed into it, or make it look damaged.
  if (oldJournal && identityOf(journal) == oldJournal) fs::remove(journal, ec);

  std::string what = "was deleted or moved while the game ran";
  if (fs::exists(file_, ec)) {
    const fs::path kept =
        pv::moveAside(file_, options_.now ? options_.now() : std::time(nullptr), ec, "replaced");
    if (ec)
      return keepInMemory("save file " + file_.string() +
                              " was replaced while the game ran and the new one could not be "
                              "moved aside (" +
                              ec.message() + ")",
                          std::move(everything));
    what = "was replaced by another file while the game ran (that file is kept as " +
           kept.string() + ")";
  }
  fs::create_directories(file_.parent_path(), ec);
  std::string why;
  if (ec || openFile(why) != Opened::Ok)
    return keepInMemory("save file " + file_.string() + " " + what + ", and cannot be written " +
                            "again (" + (ec ? ec.message() : why) + ")",
                        std::move(everything));
  say("save file " + file_.string() + " " + what + "; saved it again there with all progress");
  tell(SaveNotice::WrittenAnew);
  pending_ = std::move(everything);
  pendingClear_ = true;
  changed_ = true;
}

bool SqliteKeyValueStore::holdAlone() {
  // Set before the first read: the file stays locked from then until it is closed, and
  // the journal's index lives in our memory instead of a shared -shm file. A commit then
  // takes no file locks at all, only the journal's own write.
  return exec(db_, "PRAGMA locking_mode=EXCLUSIVE") == SQLITE_OK;
}

SqliteKeyValueStore::Opened SqliteKeyValueStore::checkSchema(std::string& why) {
  auto fail = [&](int rc, std::string what) {
    why = what.empty() ? sqlite3_errmsg(db_) : std::move(what);
    if (damaged(rc)) return Opened::Broken;
    // SQLite also calls a file read-only, or its format unsupported, when its header says
    // so (a changed version byte), and a file can refuse the journal without any error
    // (a header that reads as an empty database of another layout): where the file and
    // its folder can in fact be written, that is damage, and the file is moved aside
    // like any other that cannot be used. A full disk, a failing one or a folder that
    // takes nothing are the place's problems.
    const int primary = rc & 0xff;
    const bool fileSays = primary == SQLITE_OK || primary == SQLITE_READONLY ||
                          primary == SQLITE_ERROR || primary == SQLITE_CANTOPEN;
    if (fileSays && placeIsWritable()) {
      why = primary == SQLITE_READONLY
                ? "damaged (its header forbids writing, though the file and its folder can be "
                  "written)"
                : "damaged (" + why + ")";
      return Opened::Broken;
    }
    return Opened::Unwritable;
  };

  // The first read of the header tells a database from anything else.
  int rc = SQLITE_OK;
  int appId = queryInt(db_, "PRAGMA application_id", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  int version = queryInt(db_, "PRAGMA user_version", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  int objects = queryInt(db_, "SELECT count(*) FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return fail(rc, "");

  // An empty file (or none): a new store.
  if (appId == 0 && version == 0 && objects == 0) {
    if (!createSchema()) {
      rc = sqlite3_extended_errcode(db_);
      return fail(rc, rc == SQLITE_OK ? "cannot keep a write-ahead journal" : "");
    }
    // A file that read as an empty database can still carry a header the game never
    // writes (damage, or another program's settings): checked now as any save is, it is
    // moved aside at once instead of being found damaged at the next start with this
    // run's progress in it.
    const std::string check = queryText(db_, "PRAGMA integrity_check(1)", rc);
    if (rc != SQLITE_OK) return fail(rc, "");
    if (check != "ok") return fail(SQLITE_CORRUPT, "damaged (" + check + ")");
    return Opened::Ok;
  }
  if (appId != kApplicationId) {
    why = "not a Plumvale save (another SQLite database)";
    return Opened::Broken;
  }
  if (version > kSchemaVersion) {
    why = "saved by a newer version of the game (format " + std::to_string(version) + ")";
    return Opened::Broken;
  }
  if (version < 1) {
    why = "unknown save format " + std::to_string(version);
    return Opened::Broken;
  }
  // The whole check, not the quick one: a save is a few pages, and it also finds keys
  // out of order.
  std::string check = queryText(db_, "PRAGMA integrity_check(1)", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  if (check != "ok") return fail(SQLITE_CORRUPT, "damaged (" + check + ")");
  sqlite3_stmt* probe = nullptr;
  rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM flags LIMIT 0", -1, &probe, nullptr);
  sqlite3_finalize(probe);
  if (rc != SQLITE_OK) return fail(SQLITE_CORRUPT, "damaged (no flags table)");
  // Exactly the table the game makes, holding only rows it writes: a table without its
  // constraints could hold keys of NULL, and a value of another kind means another
  // program wrote here.
  const std::string tables = queryText(db_, "SELECT group_concat(sql, ';') FROM sqlite_master", rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  if (tables != kCreateTable)
    return fail(SQLITE_CORRUPT, "changed by another program (its tables are not the game's)");
  const int foreign = queryInt(db_, kForeignRows, rc);
  if (rc != SQLITE_OK) return fail(rc, "");
  if (foreign > 0)
    return fail(SQLITE_CORRUPT, "changed by another program (" + std::to_string(foreign) +
                                    " rows the game does not write)");
  // Kept in case the file turns out read-only: the run can still continue that game.
  if (!readAll(carried_)) return fail(sqlite3_extended_errcode(db_), "");

  // WAL with synchronous=NORMAL: a commit has reached the operating system (the WAL
  // file) before it returns, so it survives the process being killed at any moment;
  // only a power loss can take the last commits since the previous checkpoint, and
  // flush() checkpoints (which syncs) at the points that matter. FULL would add an
  // fsync to every single flag change, many milliseconds on phone storage, for no gain
  // against the failures a game meets (being killed in the background).
  if (queryText(db_, "PRAGMA journal_mode=WAL", rc) != "wal" || rc != SQLITE_OK)
    return fail(rc, rc == SQLITE_OK ? "cannot keep a write-ahead journal" : "");
  if (!keepJournalForFlush()) return fail(SQLITE_OK, "");
  // A write-protected file opens for reading only; taking the write lock proves the rest
  // of the place can be written before the game relies on it.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  rc = exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return fail(rc, "");
  exec(db_, "COMMIT");
  return Opened::Ok;
}

bool SqliteKeyValueStore::placeIsWritable() const {
  return ::access(file_.c_str(), W_OK) == 0 && ::access(file_.parent_path().c_str(), W_OK) == 0;
}

bool SqliteKeyValueStore::createSchema() {
  // Small pages, set while the file is still empty: a change commits one page to the
  // journal, and the whole table of flags is only a few kilobytes.
  if (exec(db_, "PRAGMA page_size=1024") != SQLITE_OK) return false;
  // WAL is set outside the transaction (SQLite does not switch journals inside one).
  int rc = SQLITE_OK;
  std::string mode = queryText(db_, "PRAGMA journal_mode=WAL", rc);
  if (rc != SQLITE_OK || (mode != "wal" && mode != "memory")) return false;
  if (!keepJournalForFlush()) return false;
  const std::string create = std::string("BEGIN IMMEDIATE;") + kCreateTable +
                             ";PRAGMA application_id=" + std::to_string(kApplicationId) +
                             ";PRAGMA user_version=" + std::to_string(kSchemaVersion) + ";COMMIT";
  if (exec(db_, create.c_str()) == SQLITE_OK) return true;
  if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
  return false;
}

bool SqliteKeyValueStore::keepJournalForFlush() {
  // No checkpoint ever runs inside a write (it syncs both files: milliseconds): the
  // journal grows by a page a change until flush(), which the game calls at the play
  // screen's start, when it goes to the background and at the end -- a game's worth of
  // changes is a few hundred pages.
  return exec(db_, "PRAGMA synchronous=NORMAL") == SQLITE_OK &&
         exec(db_, "PRAGMA wal_autocheckpoint=0") == SQLITE_OK;
}

bool SqliteKeyValueStore::prepareStatements() {
  auto prepare = [&](const char* sql, sqlite3_stmt** stmt) {
    return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) == SQLITE_OK;
  };
  return prepare("SELECT value FROM flags WHERE key = ?1", &select_) &&
         prepare("INSERT OR REPLACE INTO flags(key, value) VALUES(?1, ?2)", &upsert_) &&
         prepare("DELETE FROM flags", &deleteAll_) &&
         prepare("SELECT key FROM flags ORDER BY key", &listKeys_) &&
         prepare("BEGIN IMMEDIATE", &begin_) && prepare("COMMIT", &commit_) &&
         prepare(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str(), &restamp_);
}

void SqliteKeyValueStore::openInMemory(const std::string& why) {
  say(why + "; this run will not be saved" +
      (carried_.empty() ? "" : " (the saved game there is loaded and left as it is)"));
  tell(carried_.empty() ? SaveNotice::NotKept : SaveNotice::ContinueNotKept);
  close();
  persistent_ = false;
  file_.clear();
  if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      !createSchema() || !prepareStatements()) {
    // Without even memory there is nothing to keep: every operation does nothing.
    close();
  }
  for (auto& [key, value] : carried_) pending_[key] = std::move(value);
  carried_.clear();
  if (db_) commitPending();
}

void SqliteKeyValueStore::keepInMemory(const std::string& why,
                                       std::map<std::string, StoreValue> everything) {
  openInMemory(why);
  pending_ = std::move(everything);
  pendingClear_ = true;
  changed_ = true;
  if (db_) commitPending();
}

bool SqliteKeyValueStore::readAll(std::vector<std::pair<std::string, StoreValue>>& rows) {
  rows.clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, value FROM flags", -1, &stmt, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    rc = SQLITE_OK;
    if (auto value = columnValue(stmt, 1)) rows.emplace_back(columnText(stmt, 0), *value);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

bool SqliteKeyValueStore::moveAside(const std::string& why, std::string& notMoved) {
  std::error_code ec;
  std::filesystem::path moved =
      pv::moveAside(file_, options_.now ? options_.now() : std::time(nullptr), ec);
  if (ec) {
    notMoved = ec.message();
    return false;
  }
  say("save file " + file_.string() + " is unusable (" + why + "); moved it to " + moved.string() +
      " and starting with no saved game");
  tell(SaveNotice::MovedAside);
  return true;
}

std::optional<StoreValue> SqliteKeyValueStore::read(const std::string& key) const {
  auto it = pending_.find(key);
  if (it != pending_.end()) return it->second;
  if (pendingClear_ || !select_) return std::nullopt;

  std::optional<StoreValue> value;
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(select_) == SQLITE_ROW) value = columnValue(select_, 0);
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
  return value;
}

void SqliteKeyValueStore::write(const std::string& key, const StoreValue& value) {
  if (!db_) return;
  pending_[key] = value;
  changed_ = true;
  commitPending();
}

void SqliteKeyValueStore::writeAll(const std::vector<std::pair<std::string, StoreValue>>& changes) {
  if (!db_ || changes.empty()) return;
  for (const auto& change : changes) pending_[change.first] = change.second;
  changed_ = true;
  commitPending();
}

void SqliteKeyValueStore::clear() {
  if (!db_) return;
  pending_.clear();
  pendingClear_ = true;
  changed_ = true;
  commitPending();
}

void SqliteKeyValueStore::flush() {
  if (!db_ || !commitPending() || !persistent_) return;
  int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // The first commit into an emptied journal writes its header and syncs it: the format
  // stamped again here takes that sync, so the next flag change does not.
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(restamp_);
    sqlite3_reset(restamp_);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
  }
  // Everything is committed to the journal already; only copying it into the file failed.
  if (rc != SQLITE_OK)
    reportFailure("could not copy the journal into " + file_.string(), sqlite3_errmsg(db_),
                  "nothing is lost, the game tries again at the next flush");
}

std::vector<std::string> SqliteKeyValueStore::keys() const {
  std::vector<std::string> result;
  if (listKeys_ && !pendingClear_) {
    while (sqlite3_step(listKeys_) == SQLITE_ROW) result.push_back(columnText(listKeys_, 0));
    sqlite3_reset(listKeys_);
  }
  for (const auto& entry : pending_) {
    auto at = std::lower_bound(result.begin(), result.end(), entry.first);
    if (at == result.end() || *at != entry.first) result.insert(at, entry.first);
  }
  return result;
}

// All changes not yet on file go out in one transaction; on failure nothing of it lands
// (SQLite rolls it back whole), so what was saved before stays as it was.
bool SqliteKeyValueStore::commitPending() {
  keepHold();
  if (!db_) return false;
  if (!hasPending()) return true;
  auto step = [&](sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc == SQLITE_DONE;
  };
  auto upsert = [&](const std::pair<const std::string, StoreValue>& change) {
    sqlite3_bind_text(upsert_, 1, change.first.data(), static_cast<int>(change.first.size()),
                      SQLITE_STATIC);
    bindValue(upsert_, 2, change.second);
    return step(upsert_);
  };
  bool ok = true;
  if (!pendingClear_ && pending_.size() == 1) {
    // The common case, one change: a statement outside a transaction is committed on
    // its own, with nothing else to parse or step.
    ok = upsert(*pending_.begin());
  } else {
    ok = step(begin_);
    if (ok && pendingClear_) ok = step(deleteAll_);
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) ok = upsert(*it);
    if (ok) ok = step(commit_);
  }
  if (!ok) {
    std::string message = sqlite3_errmsg(db_);
    const bool full = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL;
    if (!sqlite3_get_autocommit(db_)) exec(db_, "ROLLBACK");
    reportFailure("could not save to " + (persistent_ ? file_.string() : "memory"), message,
                  "the latest progress is not saved yet; the game keeps it and tries again "
                  "with every change, and if it cannot save before you quit, that progress "
                  "is lost");
    // A store in memory has said already that nothing is kept.
    if (persistent_ && !failing_) tell(full ? SaveNotice::DiskFull : SaveNotice::NotSaved);
    failing_ = persistent_;
    return false;
  }
  pending_.clear();
  pendingClear_ = false;
  failureReported_ = false;
  if (failing_) tell(SaveNotice::SavedAgain);
  failing_ = false;
#ifdef __EMSCRIPTEN__
  if (persistent_) saveFolderChanged();
#endif
  return true;
}

void SqliteKeyValueStore::reportFailure(const std::string& what, const std::string& detail,
                                        const std::string& consequence) {
  if (failureReported_) return;
  failureReported_ = true;
  say(what + " (" + detail + "): " + consequence);
}

}  // namespace pv
