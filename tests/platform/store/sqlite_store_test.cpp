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
  EXPECT_EQ(std::filesystem::file_size(file.string() + "-wal"), 0u);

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

TEST_F(SqliteStoreTest, ALongJournalIsCheckpointedBesideTheWritesAndLosesNothing) {
  TempFolder dir;
  auto store = openStore(dir.path());
  // Every change commits a journal page; past a checkpoint's worth, the store's own
  // thread copies the journal into the file while the writes go on.
  constexpr int kKeys = 200;
  const int changes = Checkpointer::kDuePages * 3;
  auto key = [](int i) { return "key" + std::to_string(i % kKeys); };
  auto last = [&](int k) { return ((changes - kKeys + k) / kKeys) % 2 == 0; };
  for (int i = 0; i < changes; ++i) store->write(key(i), (i / kKeys) % 2 == 0);
  EXPECT_TRUE(testing::waitFor(10, [&] { return store->checkpoints() >= 1; }));
  EXPECT_EQ(sql(store->file(), "SELECT count(*) FROM flags"), std::to_string(kKeys));

  store.reset();
  auto reopened = openStore(dir.path());
  ASSERT_EQ(reopened->keys().size(), static_cast<size_t>(kKeys));
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(reopened->read(key(k)), StoreValue(last(k))) << k;
  EXPECT_EQ(errors.str(), "");
}

}  // namespace
}  // namespace pv
