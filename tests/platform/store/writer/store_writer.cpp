// Child process of the store's kill test: opens the store in FOLDER and makes COUNT
// planned writes, printing the number of each write on its own line once the write has
// returned. The test kills it at some moment and then checks that every write reported
// done is in the store.
//
//   store_writer FOLDER SEED COUNT

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/store/sqlite_key_value_store.h"
#include "platform/store/writer/write_plan.h"

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  pv::SqliteKeyValueStore::Options options;
  options.folder = argv[1];
  pv::SqliteKeyValueStore store(options);
  store.open("plumvale05062018odrel");
  if (!store.persistent()) return 3;

  const auto seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const int count = std::atoi(argv[3]);
  for (int i = 0; i < count; ++i) {
    pv::testing::PlannedWrite w = pv::testing::plannedWrite(seed, i);
    store.write(w.key, w.value);
    // Unbuffered, so the report leaves the process the moment the write is done.
    std::string line = std::to_string(i) + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return 4;
  }
  return 0;
}
