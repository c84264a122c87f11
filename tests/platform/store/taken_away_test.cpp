// The save taken away while the game runs: its folder or file deleted, moved, or another
// save moved over it. The store notices at the next change (or at the end), writes
// everything the run holds anew where the save belongs, keeps a file put in its place
// aside, tells the player, and leaves no journal beside a file it does not belong to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/temp_folder.h"
#include "platform/store/told_notices.h"

namespace pv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::TempFolder;

constexpr const char* kName = "plumvale05062018odrel";
const std::string kFile = std::string(kName) + SqliteKeyValueStore::kExtension;

std::unique_ptr<SqliteKeyValueStore> openStore(const fs::path& folder, std::ostream& errors,
                                               SaveNotices* notices = nullptr) {
  SqliteKeyValueStore::Options options;
  options.folder = folder;
  options.errors = &errors;
  options.notices = notices;
  options.now = [] { return std::time_t{1766495101}; };
  auto store = std::make_unique<SqliteKeyValueStore>(options);
  store->open(kName);
  return store;
}

std::map<std::string, StoreValue> contents(const SqliteKeyValueStore& store) {
  std::map<std::string, StoreValue> out;
  for (const std::string& key : store.keys()) out[key] = *store.read(key);
  return out;
}

// Another player's save in `folder`: its keys, and its journal still beside it when
// `withJournal` (copied while that game ran, as a copy of a running game's folder has).
void anotherSave(const fs::path& folder, bool withJournal) {
  std::ostringstream quiet;
  auto other = openStore(folder, quiet);
  other->write("saved", std::string("saved"));
  other->write("t40", true);
  other->flush();
  other->write("h40", true);  // in its journal only
  if (!withJournal) return;
  fs::create_directories(folder / "copy");
  fs::copy_file(folder / kFile, folder / "copy" / kFile);
  fs::copy_file(folder / (kFile + "-wal"), folder / "copy" / (kFile + "-wal"));
}

const std::map<std::string, StoreValue> kTheirs = {
    {"saved", std::string("saved")}, {"t40", true}, {"h40", true}};

struct TakenAway {
  const char* name;
  // Takes the save in `save` away; `spare` is a folder of the same filesystem to use.
  std::function<void(const fs::path& save, const fs::path& spare)> take;
  bool replaced;  // another file now stands where the save was
};

void PrintTo(const TakenAway& c, std::ostream* os) {
  *os << c.name;
}

const TakenAway kWays[] = {
    {"FolderDeleted", [](const fs::path& save, const fs::path&) { fs::remove_all(save); }, false},
    {"FileDeleted", [](const fs::path& save, const fs::path&) { fs::remove(save / kFile); }, false},
    {"FileRenamed",
     [](const fs::path& save, const fs::path&) {
       fs::rename(save / kFile, save / "backup.sqlite");
     },
     false},
    {"FolderMoved",
     [](const fs::path& save, const fs::path& spare) { fs::rename(save, spare / "moved"); }, false},
    {"FolderReplacedByAnEmptyOne",
     [](const fs::path& save, const fs::path& spare) {
       fs::rename(save, spare / "old");
       fs::create_directories(save);
     },
     false},
    {"AnotherSaveMovedOver",
     [](const fs::path& save, const fs::path& spare) {
       anotherSave(spare / "other", false);
       fs::rename(spare / "other" / kFile, save / kFile);
     },
     true},
    {"AnotherSaveAndItsJournalMovedOver",
     [](const fs::path& save, const fs::path& spare) {
       anotherSave(spare / "other", true);
       fs::rename(spare / "other" / "copy" / kFile, save / kFile);
       fs::rename(spare / "other" / "copy" / (kFile + "-wal"), save / (kFile + "-wal"));
     },
     true},
};

class TakenAwayTest : public ::testing::TestWithParam<TakenAway> {};

TEST_P(TakenAwayTest, WrittenAnewWhereItBelongsWithEverythingAndTheOtherFileKept) {
  for (const bool nextChange : {true, false}) {
    SCOPED_TRACE(nextChange ? "noticed at the next change" : "noticed at the end");
    TempFolder dir;
    const fs::path save = dir / "save", spare = dir / "spare";
    fs::create_directories(spare);
    std::ostringstream errors;
    testing::ToldNotices told;
    auto store = openStore(save, errors, &told);
    std::map<std::string, StoreValue> ours = {{"saved", std::string("saved")}};
    for (int n = 1; n <= 10; ++n) ours["t" + std::to_string(n)] = true;
    for (const auto& [key, value] : ours) store->write(key, value);
    store->flush();
    store->write("i3", true);  // in the journal only
    ours["i3"] = true;

    GetParam().take(save, spare);
    if (nextChange) {
      store->write("h29", true);
      ours["h29"] = true;
      EXPECT_EQ(told.kinds, std::vector<SaveNotice>{SaveNotice::WrittenAnew});
      EXPECT_TRUE(store->persistent());
      EXPECT_EQ(contents(*store), ours);
    }
    store.reset();

    const std::string said = errors.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_THAT(said, HasSubstr((save / kFile).string()));
    EXPECT_THAT(said, HasSubstr("saved it again there with all progress"));

    // Where it belongs, whole, and sound: it opens without a word.
    std::ostringstream again;
    EXPECT_EQ(contents(*openStore(save, again)), ours);
    EXPECT_EQ(again.str(), "");

    // The file put in its place is kept, with its own journal, and opens as it was.
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(save))
      if (entry.path().filename().string().find(".replaced-") != std::string::npos)
        kept.push_back(entry.path().filename().string());
    if (!GetParam().replaced) {
      EXPECT_TRUE(kept.empty()) << ::testing::PrintToString(kept);
      continue;
    }
    EXPECT_THAT(said, HasSubstr("replaced by another file"));
    const fs::path restored = dir / "restored";
    fs::create_directories(restored);
    for (const std::string& name : kept) {
      const std::string original = name.substr(0, name.find(".replaced-"));
      fs::copy_file(save / name, restored / original);
    }
    std::ostringstream theirs;
    EXPECT_EQ(contents(*openStore(restored, theirs)), kTheirs) << ::testing::PrintToString(kept);
    EXPECT_EQ(theirs.str(), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, TakenAwayTest, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TakenAwayMoreTest, AFolderThatCannotBeMadeAgainKeepsTheRunInMemoryAndSaysSo) {
  TempFolder dir;
  const fs::path save = dir / "parent" / "save";
  std::ostringstream errors;
  testing::ToldNotices told;
  auto store = openStore(save, errors, &told);
  store->write("t1", true);
  fs::remove_all(dir / "parent");
  testing::writeBytes(dir / "parent", "a file where the folder was");
  store->write("t2", true);

  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(store->read("t1"), StoreValue(true));
  EXPECT_EQ(store->read("t2"), StoreValue(true));
  EXPECT_EQ(told.kinds, std::vector<SaveNotice>{SaveNotice::NotKept});
  EXPECT_THAT(errors.str(), HasSubstr("was deleted or moved while the game ran, and cannot be "
                                      "written again"));
  EXPECT_THAT(errors.str(), HasSubstr("this run will not be saved"));
}

}  // namespace
}  // namespace pv
