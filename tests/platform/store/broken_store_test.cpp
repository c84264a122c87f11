// Saves that cannot be used: a file that is not a store of ours is moved aside with a
// time stamp and kept, the game starts with no saved game, and one line says so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <random>
#include <sstream>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "platform/store/told_notices.h"

namespace pv {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing::TempFolder;

// The tests build their paths from this same name plus ".sqlite". If the two drifted apart, the
// planted file would not be the one the store opens.
constexpr const char* kName = "plumvale05062018odrel";
constexpr std::time_t kWhen = 1766495101;  // any fixed moment

// ASSERT_* needs a void function and returns from this helper alone, so a caller carries on after
// a failure here.
void runSql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The stream and the notices are handed over by address, so callers declare them before the store
// and they outlive it.
std::unique_ptr<SqliteKeyValueStore> openStore(const std::filesystem::path& folder,
                                               std::ostream& errors,
                                               SaveNotices* notices = nullptr) {
  SqliteKeyValueStore::Options options;
  options.folder = folder;
  options.errors = &errors;
  options.notices = notices;
  // A fixed clock lets a test work out the expected time stamp, and makes two moves in one test
  // fall in the same second.
  options.now = [] { return kWhen; };
  auto store = std::make_unique<SqliteKeyValueStore>(options);
  store->open(kName);
  return store;
}

// A real save with many keys, checkpointed into the file and closed.
void makeSave(const std::filesystem::path& folder) {
  std::ostringstream quiet;
  auto store = openStore(folder, quiet);
  // Even numbers are stored as true, odd ones as false. The long keys make the file big enough to
  // be cut in half or overwritten in the middle.
  for (int n = 1; n <= 400; ++n)
    store->write("key_with_a_long_name_" + std::to_string(n), n % 2 == 0);
  store->write("saved", std::string("saved"));
  // The cases edit the main file alone, so every row has to be in it. The store is destroyed right
  // after this, so nothing holds the file when they do.
  store->flush();
}

struct BrokenCase {
  const char* name;
  // Gets the full path of the save and must leave a non-empty file there. Cases that start from a
  // real save pass the parent folder to makeSave(), which adds the file name itself.
  std::function<void(const std::filesystem::path& file)> make;
  const char* reason;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.name;
}

const BrokenCase kBrokenCases[] = {
    {"Garbage",
     [](const std::filesystem::path& file) {
       // The fixed seed gives the same bytes on every run, so a failure can be repeated.
       std::mt19937 random(7);
       std::string bytes(8192, '\0');
       for (char& c : bytes) c = static_cast<char>(random());
       testing::writeBytes(file, bytes);
     },
     "file is not a database"},
    {"TextFile",
     [](const std::filesystem::path& file) {
       testing::writeBytes(file, "my notes about the game, not a save at all\n");
     },
     "file is not a database"},
    {"OtherDatabase",
     [](const std::filesystem::path& file) {
       // SQLite opens this file without complaint, so the store has to tell it from a save by its
       // content.
       runSql(file, "CREATE TABLE notes(text); INSERT INTO notes VALUES('hello')");
     },
     "another SQLite database"},
    {"NewerFormat",
     [](const std::filesystem::path& file) {
       makeSave(file.parent_path());
       // Only the format number changes; the rows stay sound. The file must still be refused, not
       // read as the present format.
       runSql(file, "PRAGMA user_version = 2");
     },
     "newer version"},
    {"NoFlagsTable",
     [](const std::filesystem::path& file) {
       makeSave(file.parent_path());
       // The numbers that mark the file as a save stay in place, so the missing table has to be
       // noticed separately.
       runSql(file, "DROP TABLE flags");
     },
     "no flags table"},
    {"Truncated",
     [](const std::filesystem::path& file) {
       makeSave(file.parent_path());
       // The header is in the half that stays, so the file still starts like a save, but pages it
       // counts on are gone.
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     },
     "malformed"},
    {"DamagedPage",
     [](const std::filesystem::path& file) {
       // Bytes 7192 to 8191 are overwritten, so the save must be at least 8192 bytes long. The
       // header is left alone, so the damage shows only when the content is checked.
       makeSave(file.parent_path());
       std::string bytes = testing::readBytes(file);
       // Page 2 is the table's first page; its records fill it from the end.
       for (size_t i = 2 * 4096 - 1000; i < 2 * 4096; ++i) bytes[i] = '\x5a';
       testing::writeBytes(file, bytes);
     },
     "damaged"},
    // A header that reads as an empty database whose journal cannot be switched, without
    // any error from SQLite (found by the save loader's fuzz target).
    {"JournalRefused",
     [](const std::filesystem::path& file) {
       testing::writeBytes(file, testing::readBytes(std::string(PLUMVALE_CONTENT_DIR) +
                                                    "/../tests/fuzz/regressions/save/wal-refused"));
     },
     "cannot keep a write-ahead journal"},
};

class BrokenStoreTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // Declared before the path below, whose initializer uses it.
  TempFolder dir;
  std::filesystem::path file = dir / "plumvale05062018odrel.sqlite";
};

TEST_P(BrokenStoreTest, MovedAsideKeptAndAFreshStart) {
  GetParam().make(file);
  std::string original = testing::readBytes(file);
  // Catches a case that failed to make its file; comparing two empty strings later would prove
  // nothing.
  ASSERT_FALSE(original.empty());

  std::ostringstream errors;
  testing::ToldNotices told;
  auto store = openStore(dir.path(), errors, &told);
  // Comparing the whole list also rules out a second notice.
  EXPECT_EQ(told.kinds, std::vector<SaveNotice>{SaveNotice::MovedAside});

  // One line that says what, where, and what happens now.
  std::string message = errors.str();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_THAT(message, HasSubstr(file.string()));
  EXPECT_THAT(message, HasSubstr(GetParam().reason));
  EXPECT_THAT(message, HasSubstr("starting with no saved game"));

  // The old file is kept, byte for byte, under a time-stamped name.
  std::filesystem::path moved = file.string() + ".broken-" + [] {
    std::tm local{};
    // The stamp is in local time, so the expected name is worked out here instead of written down,
    // and holds in any time zone. It takes 15 characters and a terminating zero, well within the
    // buffer.
    localtime_r(&kWhen, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return std::string(text);
  }();
  // The pattern has to match the whole name, so the first file moved in a given second carries no
  // counter.
  EXPECT_THAT(moved.filename().string(),
              MatchesRegex("plumvale05062018odrel\\.sqlite\\.broken-[0-9]{8}-[0-9]{6}"));
  EXPECT_THAT(message, HasSubstr(moved.string()));
  ASSERT_TRUE(std::filesystem::exists(moved));
  EXPECT_EQ(testing::readBytes(moved), original);

  // No saved game, and a store that saves again from here on.
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->keys().empty());
  store->write("t5", true);
  // A store holds its file alone while open, so this one has to close before the next can use it.
  store.reset();
  std::ostringstream again;
  auto reopened = openStore(dir.path(), again);
  // Silence shows that the fresh file is accepted as a proper save, and the single key below shows
  // that nothing of the broken file was carried over.
  EXPECT_EQ(again.str(), "");
  EXPECT_EQ(reopened->keys(), std::vector<std::string>{"t5"});
}

// The case name becomes the last part of the test name, so names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenStoreTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BrokenStoreMoreTest, ASecondBrokenFileInTheSameSecondKeepsTheFirst) {
  TempFolder dir;
  std::filesystem::path file = dir / "plumvale05062018odrel.sqlite";
  std::ostringstream errors;
  testing::writeBytes(file, "first broken file");
  // Opening moves the broken file aside, and the reset closes the store at once so that the path
  // can be used again.
  openStore(dir.path(), errors).reset();
  // The first open left a fresh save here, which gives way to the next broken file.
  std::filesystem::remove(file);
  testing::writeBytes(file, "second broken file");
  openStore(dir.path(), errors).reset();

  std::vector<std::string> kept;
  for (const std::string& name : dir.entries())
    if (name.find(".broken-") != std::string::npos) kept.push_back(name);
  ASSERT_EQ(kept.size(), 2u);
  // The entries are sorted, and a name comes before the same name with "-2" added, so index 0 is
  // the first file and index 1 the second.
  EXPECT_THAT(kept[1], MatchesRegex(".*\\.broken-[0-9]{8}-[0-9]{6}-2"));
  EXPECT_EQ(testing::readBytes(dir / kept[0]), "first broken file");
  EXPECT_EQ(testing::readBytes(dir / kept[1]), "second broken file");
}

TEST(BrokenStoreMoreTest, TheJournalOfABrokenFileGoesWithIt) {
  // A journal left behind would be replayed into the fresh file.
  TempFolder dir;
  std::filesystem::path file = dir / "plumvale05062018odrel.sqlite";
  testing::writeBytes(file, "not a database");
  testing::writeBytes(file.string() + "-wal", "its journal");
  std::ostringstream errors;
  auto store = openStore(dir.path(), errors);
  int movedJournals = 0;
  for (const std::string& name : dir.entries()) {
    // The stamp follows the journal's own ending, and rfind() from position 0 matches only at the
    // start of the name. The moved database file is therefore not counted.
    if (name.rfind("plumvale05062018odrel.sqlite-wal.broken-", 0) == 0) {
      ++movedJournals;
      EXPECT_EQ(testing::readBytes(dir / name), "its journal");
    }
  }
  EXPECT_EQ(movedJournals, 1) << ::testing::PrintToString(dir.entries()) << errors.str();
  EXPECT_TRUE(store->persistent());
  EXPECT_TRUE(store->keys().empty());
}

// Where the folder cannot hold a save, the game runs with a store in memory and says so
// once.
struct UnwritableCase {
  const char* name;
  // Sets only what makes the folder unusable; the test adds the stream and the notices.
  std::function<SqliteKeyValueStore::Options(const TempFolder&)> options;
  const char* reason;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) {
  *os << c.name;
}

const UnwritableCase kUnwritableCases[] = {
    {"FolderCannotBeMade",
     [](const TempFolder& dir) {
       // A plain file in the middle of the path stops even root, which permission bits would not.
       testing::writeBytes(dir / "a-file", "x");
       SqliteKeyValueStore::Options options;
       options.folder = dir / "a-file" / "saves";  // below a plain file
       return options;
     },
     "cannot create"},
    {"FolderCannotBeWritten",
     [](const TempFolder&) {
       SqliteKeyValueStore::Options options;
       options.folder = "/proc";  // exists, and takes no new files even from root
       return options;
     },
     "cannot save in /proc/plumvale05062018odrel.sqlite"},
    {"NoUserDataFolder",
     [](const TempFolder&) {
       SqliteKeyValueStore::Options options;
       // The folder stays empty, and this text has to reach the message as it is.
       options.folderProblem = "no per-user data folder (no home)";
       return options;
     },
     "no per-user data folder (no home)"},
};

class UnwritableTest : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableTest, RunsInMemoryAndSaysSoOnce) {
  TempFolder dir;
  std::ostringstream errors;
  testing::ToldNotices told;
  auto options = GetParam().options(dir);
  options.errors = &errors;
  options.notices = &told;
  SqliteKeyValueStore store(options);
  store.open(kName);

  EXPECT_FALSE(store.persistent());
  EXPECT_TRUE(store.file().empty());
  // Each of these writes, and the flush and clear after them, is a chance to complain again; the
  // line count below must still be one.
  for (int n = 1; n <= 20; ++n) store.write("t" + std::to_string(n), true);
  store.write("saved", std::string("saved"));
  store.flush();
  store.clear();
  store.write("h29", true);
  EXPECT_EQ(store.read("h29"), StoreValue(true));
  // The clear removed the 21 earlier keys, so only the one written after it is left.
  EXPECT_EQ(store.keys(), std::vector<std::string>{"h29"});

  std::string message = errors.str();
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
  EXPECT_THAT(message, HasSubstr(GetParam().reason));
  EXPECT_THAT(message, HasSubstr("this run will not be saved"));
  EXPECT_EQ(told.kinds, std::vector<SaveNotice>{SaveNotice::NotKept});  // once, at the start
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTest, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Any one byte of the file's header changed, in a folder the game may write: the store
// either reads the save as it was or keeps the file aside and starts afresh, and it
// saves from then on. It never runs in memory, and never blames a permission the file
// does not have.
TEST(BrokenStoreMoreTest, AnyChangedHeaderByteIsReadOrKeptAsideNeverCalledReadOnly) {
  TempFolder original;
  makeSave(original.path());
  const std::filesystem::path name = std::string(kName) + SqliteKeyValueStore::kExtension;
  const std::string bytes = testing::readBytes(original / name.string());
  std::vector<std::string> readAsBefore;
  for (size_t at = 0; at < 100; ++at) {
    for (const unsigned char change : {0x01, 0x80, 0xff}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(change));
      TempFolder dir;
      std::string damaged = bytes;
      damaged[at] = static_cast<char>(damaged[at] ^ change);
      testing::writeBytes(dir / name.string(), damaged);

      std::ostringstream errors;
      auto store = openStore(dir.path(), errors);
      const std::string message = errors.str();
      EXPECT_THAT(message, ::testing::Not(HasSubstr("read-only")));
      ASSERT_TRUE(store->persistent()) << message;
      bool aside = false;
      for (const std::string& entry : dir.entries())
        aside = aside || entry.find(".broken-") != std::string::npos;
      if (aside) {
        EXPECT_TRUE(store->keys().empty()) << message;
        EXPECT_THAT(message, HasSubstr("starting with no saved game"));
      } else {
        EXPECT_EQ(store->keys().size(), 401u) << message;
        EXPECT_EQ(store->read("saved"), StoreValue(std::string("saved")));
        readAsBefore.push_back(std::to_string(at));
      }
      store->write("t5", true);
      store.reset();
      std::ostringstream again;
      auto reopened = openStore(dir.path(), again);
      EXPECT_EQ(again.str(), "") << "the file written in the run is sound";
      EXPECT_EQ(reopened->read("t5"), StoreValue(true));
    }
  }
  // Most of the header is free space SQLite ignores or rewrites; the check above is about
  // the rest, so a good part of the bytes must have been damaging.
  EXPECT_LT(readAsBefore.size(), 300u);
}

}  // namespace
}  // namespace pv
