// The count of hints kept in the save: each hint its own commit at once, read back after a
// restart of the store, cleared with a new game, and a kept value that is not a count said
// in one line without stopping the game.

#include <gtest/gtest.h>

#include <sstream>

#include "platform/store/memory_key_value_store.h"
#include "state/hints_used.h"
#include "state/save_store.h"

namespace pv {
namespace {

struct Store {
  Store() {
    auto backend = std::make_unique<MemoryKeyValueStore>();
    memory = backend.get();
    store = std::make_unique<SaveStore>(std::move(backend));
    store->open(kStoreName);
  }
  MemoryKeyValueStore* memory;
  std::unique_ptr<SaveStore> store;
  std::ostringstream errors;
};

TEST(HintsUsed, EachHintIsCommittedAtOnceAndANewGameClearsTheCount) {
  Store s;
  EXPECT_EQ(hintsUsed(*s.store, s.errors), 0);
  EXPECT_EQ(countHint(*s.store, s.errors), 1);
  EXPECT_EQ(countHint(*s.store, s.errors), 2);
  ASSERT_EQ(s.memory->commits().size(), 2u);
  EXPECT_EQ(s.memory->commits().back(),
            (MemoryKeyValueStore::Commit{{kHintsKey, StoreValue(std::string("2"))}}));
  EXPECT_EQ(hintsUsed(*s.store, s.errors), 2);
  s.store->clear();
  EXPECT_EQ(hintsUsed(*s.store, s.errors), 0);
  EXPECT_EQ(s.errors.str(), "");
}

TEST(HintsUsed, AKeptValueThatIsNotACountIsSaidAndCountsFromZero) {
  const struct {
    StoreValue kept;
    const char* said;
  } cases[] = {
      {std::string("abc"),
       "plumvale: the saved game's hintsUsed is \"abc\", not a count of "
       "hints; counting from 0\n"},
      {std::string("-3"),
       "plumvale: the saved game's hintsUsed is \"-3\", not a count of "
       "hints; counting from 0\n"},
      {std::string("7x"),
       "plumvale: the saved game's hintsUsed is \"7x\", not a count of "
       "hints; counting from 0\n"},
      {std::string(""),
       "plumvale: the saved game's hintsUsed is \"\", not a count of hints; "
       "counting from 0\n"},
      {true,
       "plumvale: the saved game's hintsUsed is not text, not a count of hints; "
       "counting from 0\n"},
  };
  for (const auto& c : cases) {
    Store s;
    s.memory->write(kHintsKey, c.kept);
    EXPECT_EQ(hintsUsed(*s.store, s.errors), 0);
    EXPECT_EQ(s.errors.str(), c.said);
    // The next hint writes a sound count over it.
    EXPECT_EQ(countHint(*s.store, s.errors), 1);
    EXPECT_EQ(hintsUsed(*s.store), 1);
  }
}

TEST(HintsUsed, OnlyTheHintCountIsTakenAsAText) {
  Store s;
  EXPECT_FALSE(s.store->writeText("h29", "1"));
  EXPECT_FALSE(s.store->writeText(kMarkerKey, "x"));
  EXPECT_FALSE(s.store->writeText("hintsused", "1"));
  EXPECT_TRUE(s.memory->commits().empty());
}

}  // namespace
}  // namespace pv
