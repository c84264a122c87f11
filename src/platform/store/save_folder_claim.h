#pragma once
// One copy of the game to a save folder: the folder is locked for as long as the claim
// lives, and the system lets go of it when the process ends, however it ends. A second
// copy started on the same folder is refused before it shows anything.

#include <filesystem>
#include <stdexcept>

namespace pv {

class SaveFolderInUse : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SaveFolderClaim {
 public:
  // Claims `folder`, made when missing. Throws SaveFolderInUse ("FOLDER: what") when
  // another copy of the game holds it. An empty path, or a folder that cannot be made or
  // opened, is not claimed: the save store says what is wrong with it when it opens.
  explicit SaveFolderClaim(const std::filesystem::path& folder);
  ~SaveFolderClaim();
  SaveFolderClaim(const SaveFolderClaim&) = delete;
  SaveFolderClaim& operator=(const SaveFolderClaim&) = delete;

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace pv
