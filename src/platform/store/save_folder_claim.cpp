#include "platform/store/save_folder_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pv {

SaveFolderClaim::SaveFolderClaim(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The folder itself is locked, not a file in it: nothing new appears beside the save,
  // and a read-only folder can be claimed too.
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  const bool taken = errno == EWOULDBLOCK;
  ::close(fd_);
  fd_ = -1;
  if (taken)
    throw SaveFolderInUse(folder.string() +
                          ": the save folder is in use by another copy of the game; "
                          "close that one first");
}

SaveFolderClaim::~SaveFolderClaim() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace pv
