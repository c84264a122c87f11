#pragma once
// A small filesystem (a 64 KiB tmpfs) mounted for a test and gone with it, to fill up.
// Mounting needs root; mounted() says whether it worked.

#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pv::testing {

// A small filesystem mounted for the test, gone with it.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& at) : at_(at) {
    std::filesystem::create_directories(at);
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  // Takes every free block.
  void fill() const {
    std::ofstream filler(at_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size()) && filler.flush()) {
    }
  }
  void makeRoom() const { std::filesystem::remove(at_ + "/filler"); }

 private:
  std::string at_;
  bool mounted_ = false;
};

}  // namespace pv::testing
