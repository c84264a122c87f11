// A write that fails (disk full, I/O error) is said once, kept, and tried again with the
// next write; what was saved before stays intact. The player is told on screen once when
// it starts and once when it clears, never per retry. The faults come from a thin SQLite
// VFS over the real one that fails every write while told to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sstream>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "platform/store/told_notices.h"

namespace pv {
namespace {

using ::testing::HasSubstr;
using testing::TempFolder;

// ---- The faulty VFS: every call goes to the default VFS; writes fail while gFault is set.

int gFault = SQLITE_OK;
bool gReadOnly = false;  // files open as if write-protected
// Null until registerFaultyVfs() has run, which also uses it to tell whether it has.
sqlite3_vfs* gReal = nullptr;

// SQLite allocates the memory and knows only the leading sqlite3_file, so base has to stay the
// first member for the casts between the two types to hold.
struct FaultyFile {
  sqlite3_file base;
  sqlite3_file* real;  // the default VFS's file, allocated right behind this struct
};

sqlite3_file* real(sqlite3_file* f) {
  return reinterpret_cast<FaultyFile*>(f)->real;
}

int fClose(sqlite3_file* f) {
  return real(f)->pMethods->xClose(real(f));
}
// Reads go through during a fault, so the tests can tell a failed write from a file that cannot be
// used at all.
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
  return real(f)->pMethods->xRead(real(f), b, n, o);
}
// The fault is returned before the real file is touched, so a failed write leaves no partial data
// behind.
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
  if (gFault != SQLITE_OK) return gFault;
  return real(f)->pMethods->xWrite(real(f), b, n, o);
}
// Truncating has an error code of its own, whichever fault is set: with SQLITE_FULL it still
// returns SQLITE_IOERR_TRUNCATE.
int fTruncate(sqlite3_file* f, sqlite3_int64 size) {
  if (gFault != SQLITE_OK) return SQLITE_IOERR_TRUNCATE;
  return real(f)->pMethods->xTruncate(real(f), size);
}
// Syncs are passed on even during a fault; only writes and truncations fail.
int fSync(sqlite3_file* f, int flags) {
  return real(f)->pMethods->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return real(f)->pMethods->xFileSize(real(f), size);
}
int fLock(sqlite3_file* f, int l) {
  return real(f)->pMethods->xLock(real(f), l);
}
int fUnlock(sqlite3_file* f, int l) {
  return real(f)->pMethods->xUnlock(real(f), l);
}
int fCheckReservedLock(sqlite3_file* f, int* out) {
  return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int fFileControl(sqlite3_file* f, int op, void* arg) {
  return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int fSectorSize(sqlite3_file* f) {
  return real(f)->pMethods->xSectorSize(real(f));
}
int fDeviceCharacteristics(sqlite3_file* f) {
  return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
// This and the next three carry the shared memory that SQLite can use for its write-ahead journal.
int fShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int fShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void fShmBarrier(sqlite3_file* f) {
  real(f)->pMethods->xShmBarrier(real(f));
}
int fShmUnmap(sqlite3_file* f, int deleteFlag) {
  return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int fFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
  return real(f)->pMethods->xFetch(real(f), o, n, out);
}
int fUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
  return real(f)->pMethods->xUnfetch(real(f), o, p);
}

// The initializer goes by position, so the order must be that of sqlite3_io_methods. Version 3
// tells SQLite that the shared memory and fetch methods are present, and the default VFS has to
// offer them too, since each call is passed on.
const sqlite3_io_methods kFaultyMethods = {3,
                                           fClose,
                                           fRead,
                                           fWrite,
                                           fTruncate,
                                           fSync,
                                           fFileSize,
                                           fLock,
                                           fUnlock,
                                           fCheckReservedLock,
                                           fFileControl,
                                           fSectorSize,
                                           fDeviceCharacteristics,
                                           fShmMap,
                                           fShmLock,
                                           fShmBarrier,
                                           fShmUnmap,
                                           fFetch,
                                           fUnfetch};

int fOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultyFile*>(f);
  // Points just past this struct, into the extra room that registerFaultyVfs() asks for in
  // szOsFile.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  // Read-only access excludes both other flags, so they are cleared before it is set. The real
  // open then reports the access it granted through outFlags.
  if (gReadOnly)
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  // The real VFS is passed as its own first argument, not the copy SQLite called with.
  int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open. It is therefore set
  // only if the real file has methods to forward to.
  file->base.pMethods = file->real->pMethods ? &kFaultyMethods : nullptr;
  return rc;
}

void registerFaultyVfs() {
  // Static because SQLite keeps the pointer after registration.
  static sqlite3_vfs vfs;
  // SetUp() calls this for every test. A second pass would be pointless, as the VFS stays
  // registered for the whole process.
  if (gReal) return;
  gReal = sqlite3_vfs_find(nullptr);
  // Copying the default VFS keeps its other functions, such as deleting files and looking them up;
  // only the opening of files is replaced.
  vfs = *gReal;
  vfs.zName = "faulty";
  // Each file needs room for the wrapper and for the real file behind it.
  vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + gReal->szOsFile;
  vfs.xOpen = fOpen;
  // Zero means not the default, so connections that do not ask for "faulty" by name are untouched
  // by the faults.
  sqlite3_vfs_register(&vfs, 0);
}

// ---- The tests.

// key=value of every row on disk, as a killed game would leave it: the store holds the
// file alone, so the file and its journal are copied and read with a connection of
// their own through the default VFS.
std::string onDisk(const std::filesystem::path& file) {
  TempFolder copy;
  const std::filesystem::path copied = copy / file.filename().string();
  std::filesystem::copy_file(file, copied);
  // Committed changes may still be in the journal alone; without it the copy would look older than
  // the save is.
  if (std::filesystem::exists(file.string() + "-wal"))
    std::filesystem::copy_file(file.string() + "-wal", copied.string() + "-wal");
  sqlite3* db = nullptr;
  // Opened for writing so that SQLite can recover the copied journal. Whatever that changes stays
  // in the copy.
  sqlite3_open_v2(copied.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* stmt = nullptr;
  std::string rows;
  // Sorting makes the text comparable. Each row ends in a space and true is stored as 1, as in
  // "saved=saved t1=1 ". If the query cannot be prepared, the result is empty.
  if (sqlite3_prepare_v2(db, "SELECT key || '=' || value FROM flags ORDER BY key", -1, &stmt,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(stmt) == SQLITE_ROW)
      rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + " ";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

struct FaultCase {
  const char* name;
  // The code fWrite() returns while the fault is on.
  int fault;
  const char* reason;  // SQLite's words for it, part of the message
  SaveNotice notice;   // what the player is told
};

void PrintTo(const FaultCase& c, std::ostream* os) {
  *os << c.name;
}

// Both faults must be handled alike; they differ in the words of the message and in what the
// player is told.
const FaultCase kFaults[] = {
    {"DiskFull", SQLITE_FULL, "database or disk is full", SaveNotice::DiskFull},
    {"IoError", SQLITE_IOERR_WRITE, "disk I/O error", SaveNotice::NotSaved},
};

class WriteFailureTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    registerFaultyVfs();
    SqliteKeyValueStore::Options options;
    options.folder = dir.path();
    options.errors = &errors;
    options.vfs = "faulty";
    options.notices = &told;
    store = std::make_unique<SqliteKeyValueStore>(options);
    store->open("plumvale05062018odrel");
    // A store that had fallen back to memory would never reach the faulty writes.
    ASSERT_TRUE(store->persistent()) << errors.str();
  }
  // The faults are globals, so they are cleared even after a failed assertion. This runs before
  // the members are destroyed, so a store still open closes without a fault and the next test
  // starts clear.
  void TearDown() override {
    gFault = SQLITE_OK;
    gReadOnly = false;
  }

  int lines() const {
    std::string text = errors.str();
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  TempFolder dir;
  std::ostringstream errors;
  testing::ToldNotices told;
  // Declared last and so destroyed first, while the folder, the stream and the notices it was
  // given still exist.
  std::unique_ptr<SqliteKeyValueStore> store;
};

TEST_P(WriteFailureTest, KeptSaidOnceAndRetriedWithTheNextWrite) {
  store->write("t1", true);
  store->write("t2", true);
  store->write("saved", std::string("saved"));
  const std::string before = onDisk(store->file());
  ASSERT_EQ(before, "saved=saved t1=1 t2=1 ");

  gFault = GetParam().fault;
  // One new key, one changed key and a flush make three failing attempts, which together may give
  // one line and one notice.
  store->write("t3", true);
  store->write("t2", false);
  store->flush();
  EXPECT_EQ(lines(), 1) << errors.str();
  const SaveNotice failed = GetParam().notice, again = SaveNotice::SavedAgain;
  EXPECT_EQ(told.kinds, std::vector<SaveNotice>{failed});  // not once per retry
  EXPECT_THAT(errors.str(), HasSubstr(store->file().string()));
  EXPECT_THAT(errors.str(), HasSubstr(GetParam().reason));
  // The run sees its changes; the file still holds exactly what was saved before.
  EXPECT_TRUE(store->hasPending());
  EXPECT_EQ(store->read("t3"), StoreValue(true));
  EXPECT_EQ(store->read("t2"), StoreValue(false));
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"saved", "t1", "t2", "t3"}));
  EXPECT_EQ(onDisk(store->file()), before);

  gFault = SQLITE_OK;  // room again
  // This write has to carry the two kept changes along: t2 turns to 0 and t3 appears together with
  // t4.
  store->write("t4", true);
  EXPECT_FALSE(store->hasPending());
  EXPECT_EQ(onDisk(store->file()), "saved=saved t1=1 t2=0 t3=1 t4=1 ");
  // A second good write must not tell the player again that saving works.
  store->write("t1", false);
  EXPECT_EQ(told.kinds, (std::vector<SaveNotice>{failed, again}));

  // A new failure after a good write is said again.
  gFault = GetParam().fault;
  store->write("t5", true);
  EXPECT_EQ(lines(), 2) << errors.str();
  EXPECT_EQ(told.kinds, (std::vector<SaveNotice>{failed, again, failed}));
  // Cleared before closing, so that the last attempt to store t5 can succeed.
  gFault = SQLITE_OK;

  store.reset();  // closing tries the kept change once more, telling only the error stream
  EXPECT_EQ(told.kinds, (std::vector<SaveNotice>{failed, again, failed}));
  std::ostringstream quiet;
  SqliteKeyValueStore::Options options;
  options.folder = dir.path();
  options.errors = &quiet;
  SqliteKeyValueStore reopened(options);
  reopened.open("plumvale05062018odrel");
  EXPECT_EQ(quiet.str(), "");  // opens cleanly
  // t5 is here only because closing stored it; it had failed before.
  EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"saved", "t1", "t2", "t3", "t4", "t5"}));
  EXPECT_EQ(reopened.read("t1"), StoreValue(false));
}

TEST_P(WriteFailureTest, AFailedClearReadsClearedAndLandsLater) {
  store->write("t1", true);
  store->write("saved", std::string("saved"));

  gFault = GetParam().fault;
  store->clear();
  EXPECT_TRUE(store->keys().empty());
  EXPECT_EQ(store->read("t1"), std::nullopt);
  // The order of the kept changes matters: if this write landed before the clear, h29 would be
  // wiped with the rest.
  store->write("h29", true);
  EXPECT_EQ(store->keys(), std::vector<std::string>{"h29"});
  EXPECT_EQ(onDisk(store->file()), "saved=saved t1=1 ");

  gFault = SQLITE_OK;
  // No new write is needed; a flush alone brings the kept clear and the later write to disk.
  store->flush();
  EXPECT_FALSE(store->hasPending());
  EXPECT_EQ(onDisk(store->file()), "h29=1 ");
  EXPECT_EQ(lines(), 1) << errors.str();
  EXPECT_EQ(told.kinds, (std::vector<SaveNotice>{GetParam().notice, SaveNotice::SavedAgain}));
}

// TEST_F runs this once, outside the fault cases, so neither it nor SetUp() may call GetParam().
TEST_F(WriteFailureTest, AWriteProtectedSaveCanBeContinuedWithoutSaving) {
  store->write("t5", true);
  store->write("saved", std::string("saved"));
  // The store holds the file alone, so it has to close before another can open the save.
  store.reset();
  const std::string before = onDisk(dir / "plumvale05062018odrel.sqlite");

  // Affects files opened from here on through the faulty VFS; onDisk() uses the default one and
  // still works.
  gReadOnly = true;
  SqliteKeyValueStore::Options options;
  options.folder = dir.path();
  options.errors = &errors;
  options.vfs = "faulty";
  options.notices = &told;
  SqliteKeyValueStore readOnly(options);
  readOnly.open("plumvale05062018odrel");
  EXPECT_FALSE(readOnly.persistent());
  // The notice differs from the plain NotKept because there is a saved game to continue from.
  EXPECT_EQ(told.kinds, std::vector<SaveNotice>{SaveNotice::ContinueNotKept});
  EXPECT_EQ(lines(), 1) << errors.str();
  EXPECT_THAT(errors.str(), HasSubstr("this run will not be saved"));
  EXPECT_THAT(errors.str(), HasSubstr("the saved game there is loaded"));
  EXPECT_EQ(readOnly.read("t5"), StoreValue(true));
  EXPECT_EQ(readOnly.read("saved"), StoreValue(std::string("saved")));
  // The change is visible to this run only, as the comparison with the earlier content shows
  // below.
  readOnly.write("t6", true);
  EXPECT_EQ(readOnly.read("t6"), StoreValue(true));
  EXPECT_EQ(told.kinds.size(), 1u);  // said at the start, not with every change
  gReadOnly = false;
  EXPECT_EQ(onDisk(dir / "plumvale05062018odrel.sqlite"), before);
  // A save that cannot be written is not a broken one and has to stay where it is.
  for (const std::string& name : dir.entries())
    EXPECT_EQ(name.find(".broken-"), std::string::npos) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WriteFailureTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pv
