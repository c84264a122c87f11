/*
 * Settles the save folder and passes it to the store as options; a folder that cannot be had
 * becomes a reason in folderProblem, not an error thrown here.
 */
#include "platform/store/save_folder.h"

#include <SDL.h>

namespace pv {

std::optional<std::filesystem::path> userDataFolder(std::string& why) {
  // SDL_GetPrefPath needs no SDL_Init; it makes the folder and ends it with a separator.
  char* path = SDL_GetPrefPath(kSaveOrg, kSaveApp);
  if (!path) {
    why = std::string("no per-user data folder (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  std::filesystem::path folder(path);
  // SDL allocated the string, so it is freed here, after the path has copied it.
  SDL_free(path);
  return folder;
}

SqliteKeyValueStore::Options saveStoreOptions(const std::optional<std::string>& saveDir) {
  SqliteKeyValueStore::Options options;
  // An empty name does not fall back to the per-user folder: options.folder stays empty, and the
  // store then opens in memory and reports this reason.
  if (saveDir && saveDir->empty()) {
    options.folderProblem = "the save folder given is an empty name";
  } else if (saveDir) {
    options.folder = *saveDir;
  } else if (auto folder = userDataFolder(options.folderProblem)) {
    options.folder = *folder;
  }
  return options;
}

std::unique_ptr<SqliteKeyValueStore> makeSaveStore(const std::optional<std::string>& saveDir,
                                                   SaveNotices* notices) {
  SqliteKeyValueStore::Options options = saveStoreOptions(saveDir);
  options.notices = notices;
  return std::make_unique<SqliteKeyValueStore>(std::move(options));
}

}  // namespace pv
