// The save loader on any bytes as the save file: the game's store opens it as at the
// title, Continue reads and repairs it, and a change is then written. Whatever the file
// held, the record that comes out is one play can reach, and the change is in the save
// the next run opens.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "error_line.h"
#include "platform/store/sqlite_key_value_store.h"
#include "state/flag_table.h"
#include "state/gamevar.h"
#include "state/save_check.h"
#include "state/save_game.h"
#include "state/save_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& folder() {
  // Never destroyed, so the clean-up at exit can still name it.
  static const fs::path* const path = [] {
    // In memory when the machine has a memory file system: every commit is synced.
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? "/dev/shm" : fs::temp_directory_path();
    std::string pattern = (base / "plumvale-fuzz-save-XXXXXX").string();
    pv::require(mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
    // Gone when the fuzzer or the replay ends.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(folder(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *path;
}

std::unique_ptr<pv::SaveStore> openStore(std::ostream& errors) {
  pv::SqliteKeyValueStore::Options options;
  options.folder = folder();
  options.errors = &errors;
  options.now = [] { return std::time_t{0}; };
  return std::make_unique<pv::SaveStore>(
      std::make_unique<pv::SqliteKeyValueStore>(std::move(options)));
}

// A flag every run may write; the one the test writes after loading.
constexpr const char* kWritten = "Clue1_Saw";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
  {
    std::ofstream file(folder() / (std::string(pv::kStoreName) + ".sqlite"), std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::ostringstream errors;
  {
    std::unique_ptr<pv::SaveStore> sharedA = openStore(errors);
    pv::Gamevar gamevar;
    if (pv::openAtTitle(*sharedA, gamevar)) pv::sharedAfn(*sharedA, gamevar, errors);
    pv::require(pv::repairContradictions(gamevar).empty(),
                "the record still contradicts itself after its repair");
    for (const std::string& name : pv::FlagTable::get().names())
      pv::require(gamevar.get(name) == sharedA->readBool(name),
                  "flag " + name + " differs from its key in the save");
    pv::require(gamevar.save(kWritten, true), "cannot save a flag");
    sharedA->flush();
  }
  std::unique_ptr<pv::SaveStore> next = openStore(errors);
  next->open(pv::kStoreName);
  pv::require(next->readBool(kWritten), "a change written after loading is lost: " + errors.str());
  return 0;
}
