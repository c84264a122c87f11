// The save store on disk: what is written is there at the next start, in the file and
// place the game uses, through bound parameters only.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <sstream>

#include "platform/store/save_folder.h"
#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "support/child_process.h"

namespace pv {
namespace {

using testing::TempFolder;

constexpr const char* kName = "plumvale05062018odrel";

class SqliteStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteKeyValueStore> openStore(const std::filesystem::path& folder) {
    SqliteKeyValueStore::Options options;
    options.folder = folder;
    options.errors = &errors;
    auto store = std::make_unique<SqliteKeyValueStore>(options);
    store->open(kName);
    return store;
  }

  // Reads one value with a connection of its own, as another process would.
  static std::string sql(const std::filesystem::path& file, const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return result;
  }

  TempFolder dir;
  std::ostringstream errors;
};

TEST_F(SqliteStoreTest, WhatIsWrittenIsThereAtTheNextStart) {
  {
    auto store = openStore(dir.path());
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->keys().empty());
    store->write("t5", true);
    store->write("i5", true);
    store->write("i5", false);  // the item left the inventory again
    store->write("saved", std::string("saved"));
    EXPECT_EQ(store->read("i5"), StoreValue(false));  // readable at once
  }                                                   // closed without a flush
  auto store = openStore(dir.path());
  EXPECT_EQ(store->read("t5"), StoreValue(true));
  EXPECT_EQ(store->read("i5"), StoreValue(false));
  EXPECT_EQ(store->read("saved"), StoreValue(std::string("saved")));
  EXPECT_EQ(store->read("h29"), std::nullopt);
  EXPECT_EQ(store->keys(), (std::vector<std::string>{"i5", "saved", "t5"}));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(SqliteStoreTest, OneFileNamedAfterTheStoreWithItsFormatInside) {
  auto store = openStore(dir / "nested" / "saves");  // --save-dir is made when missing
  store->write("t1", true);
  std::filesystem::path file = dir / "nested" / "saves" / "plumvale05062018odrel.sqlite";
  EXPECT_EQ(store->file(), file);
  store.reset();  // the store holds the file alone while it is open
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(sql(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(sql(file, "PRAGMA user_version"), std::to_string(SqliteKeyValueStore::kSchemaVersion));
  EXPECT_EQ(sql(file, "PRAGMA application_id"),
            std::to_string(SqliteKeyValueStore::kApplicationId));
  EXPECT_EQ(sql(file, "SELECT value FROM flags WHERE key = 't1'"), "1");
}

TEST_F(SqliteStoreTest, ClearEmptiesAtOnceAndTakesWritesAfterwards) {
  {
    auto store = openStore(dir.path());
    for (const char* key : {"t1", "t2", "saved"}) store->write(key, true);
    store->clear();
    EXPECT_TRUE(store->keys().empty());
    EXPECT_EQ(store->read("t1"), std::nullopt);
    store->write("t3", true);
    EXPECT_EQ(store->keys(), std::vector<std::string>{"t3"});
  }
  EXPECT_EQ(openStore(dir.path())->keys(), std::vector<std::string>{"t3"});
}

TEST_F(SqliteStoreTest, FlushPutsEverythingIntoTheFileItself) {
  auto store = openStore(dir.path());
  store->write("h29", true);
  store->write("saved", std::string("saved"));
  std::filesystem::path file = store->file();
  EXPECT_GT(std::filesystem::file_size(file.string() + "-wal"), 0u);  // not yet checkpointed
  store->flush();
  // What stays is the one page that opens the emptied journal.
  EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), 2 * 1024u);

  // The database file alone, without its journal, holds every key.
  TempFolder copy;
  std::filesystem::copy_file(file, copy / "plumvale05062018odrel.sqlite");
  auto copied = openStore(copy.path());
  EXPECT_EQ(copied->read("h29"), StoreValue(true));
  EXPECT_EQ(copied->read("saved"), StoreValue(std::string("saved")));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(SqliteStoreTest, KeysAndValuesAreDataNeverStatements) {
  const std::string key = "t5'); DROP TABLE flags; --";
  const std::string text = "it's \"saved\"; DELETE FROM flags";
  {
    auto store = openStore(dir.path());
    store->write(key, true);
    store->write("saved", text);
  }
  auto store = openStore(dir.path());
  EXPECT_EQ(store->read(key), StoreValue(true));
  EXPECT_EQ(store->read("saved"), StoreValue(text));
  EXPECT_EQ(store->keys().size(), 2u);
}

TEST_F(SqliteStoreTest, ASecondStoreOnTheSameFileGetsNoneOfItAndLeavesItWhole) {
  auto first = openStore(dir.path());
  first->write("t1", true);

  // Another copy of the game, as far as the file can tell.
  std::ostringstream secondErrors;
  SqliteKeyValueStore::Options options;
  options.folder = dir.path();
  options.errors = &secondErrors;
  SqliteKeyValueStore second(options);
  second.open(kName);
  EXPECT_FALSE(second.persistent());
  EXPECT_EQ(second.read("t1"), std::nullopt);  // not even a copy of a file in use
  second.write("t2", true);                    // kept for its own run only
  EXPECT_EQ(second.read("t2"), StoreValue(true));
  EXPECT_EQ(secondErrors.str(), "plumvale: cannot save in " + first->file().string() +
                                    ": in use by another copy of the game; this run will not "
                                    "be saved\n");

  first->write("t3", true);  // the first saves on
  first.reset();
  EXPECT_EQ(openStore(dir.path())->keys(), (std::vector<std::string>{"t1", "t3"}));
  EXPECT_EQ(errors.str(), "");
}

TEST(SaveFolderTest, TheUserDataFolderUnlessOneIsGiven) {
  TempFolder home;
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string kept = old ? old : "";
  setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  std::string why;
  auto folder = userDataFolder(why);
  auto options = saveStoreOptions(std::nullopt);
  if (old)
    setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");

  ASSERT_TRUE(folder) << why;
  EXPECT_EQ(std::filesystem::canonical(*folder),
            std::filesystem::canonical(home / "Plumvale/plumvale"));
  EXPECT_EQ(options.folder, *folder);
  EXPECT_EQ(saveStoreOptions(std::string("/some/dir")).folder, "/some/dir");
  auto empty = saveStoreOptions(std::string());
  EXPECT_TRUE(empty.folder.empty());
  EXPECT_FALSE(empty.folderProblem.empty());
}

TEST_F(SqliteStoreTest, ALongJournalLosesNothingAndFlushEmptiesIt) {
  TempFolder dir;
  auto store = openStore(dir.path());
  // Every change commits a journal page and nothing is copied into the file during the
  // writes; flush() copies the whole journal at once.
  constexpr int kKeys = 200;
  constexpr int kChanges = 3000;
  auto key = [](int i) { return "key" + std::to_string(i % kKeys); };
  auto last = [&](int k) { return ((kChanges - kKeys + k) / kKeys) % 2 == 0; };
  const std::filesystem::path journal = store->file().string() + "-wal";
  for (int i = 0; i < kChanges; ++i) store->write(key(i), (i / kKeys) % 2 == 0);
  EXPECT_GT(std::filesystem::file_size(journal), kChanges * 1024u);
  store->flush();
  // One page: the format stamped again, which opens the emptied journal.
  EXPECT_LT(std::filesystem::file_size(journal), 2 * 1024u + 100);
  for (int i = 0; i < kKeys; ++i) store->write(key(i), !last(i % kKeys));
  for (int i = 0; i < kKeys; ++i) store->write(key(i), last(i % kKeys));

  store.reset();
  EXPECT_EQ(sql(dir / "plumvale05062018odrel.sqlite", "SELECT count(*) FROM flags"),
            std::to_string(kKeys));
  auto reopened = openStore(dir.path());
  ASSERT_EQ(reopened->keys().size(), static_cast<size_t>(kKeys));
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(reopened->read(key(k)), StoreValue(last(k))) << k;
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace pv
