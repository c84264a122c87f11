#include "platform/store/move_aside.h"

#include <string>

namespace pv {

namespace {

// SQLite's companions of a database in WAL mode; they belong to the broken file.
const char* const kSiblings[] = {"-wal", "-shm", "-journal"};

std::string stamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool taken(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::filesystem::path moveAside(const std::filesystem::path& file, std::time_t when,
                                std::error_code& error, const char* word) {
  // Pick a suffix that no earlier broken file (nor its siblings) already uses.
  const std::string base = "." + std::string(word) + "-" + stamp(when);
  std::string suffix = base;
  for (int n = 2;; ++n) {
    bool free = !taken(file.string() + suffix);
    for (const char* s : kSiblings) free = free && !taken(file.string() + s + suffix);
    if (free) break;
    suffix = base + "-" + std::to_string(n);
  }

  std::filesystem::path target = file.string() + suffix;
  std::filesystem::rename(file, target, error);
  if (error) return {};
  for (const char* s : kSiblings) {
    std::filesystem::path sibling = file.string() + s;
    if (!taken(sibling)) continue;
    // A journal left behind would be replayed into the fresh file: the caller must not
    // make one here then.
    std::filesystem::rename(sibling, file.string() + s + suffix, error);
    if (error) return target;
  }
  return target;
}

}  // namespace pv
