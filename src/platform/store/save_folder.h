#pragma once
// Where saves live: the folder given on the command line (--save-dir), or the per-user
// data folder of the platform (on Linux ~/.local/share/Plumvale/plumvale/).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/key_value_store.h"
#include "platform/store/sqlite_key_value_store.h"

namespace pv {

constexpr const char* kSaveOrg = "Plumvale";
constexpr const char* kSaveApp = "plumvale";

// The per-user data folder, made if missing; nothing (and `why`) when the platform has
// none or it cannot be made.
std::optional<std::filesystem::path> userDataFolder(std::string& why);

// Options for the save store in `saveDir`, or in the per-user data folder when none is
// given.
SqliteKeyValueStore::Options saveStoreOptions(const std::optional<std::string>& saveDir);

// The save store backend the app hands to the root clip, not yet opened; it tells
// `notices` what the player should see.
std::unique_ptr<SqliteKeyValueStore> makeSaveStore(const std::optional<std::string>& saveDir,
                                                   SaveNotices* notices = nullptr);

}  // namespace pv
