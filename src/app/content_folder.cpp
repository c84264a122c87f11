/*
 * Lists the folders that may hold the content, the installed one first, and returns the first that
 * passes the check. Filesystem errors count as a plain no, so the search moves on.
 */
#include "app/content_folder.h"

#include <filesystem>
#include <vector>

namespace pv {
namespace {

namespace fs = std::filesystem;

bool holdsContent(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "settings.json", error);
}

// Compares what the paths lead to, not their spelling, so a symlink to the build folder matches; a
// path that does not exist gives false.
bool sameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  return !a.empty() && !b.empty() && fs::equivalent(a, b, error);
}

}  // namespace

std::string findContentFolder(const ContentPlaces& places) {
  std::vector<fs::path> candidates;
  if (!places.programFolder.empty())
    candidates.push_back((fs::path(places.programFolder) / places.fromProgram).lexically_normal());
  if (sameFolder(places.programFolder, places.buildProgramFolder))
    candidates.push_back(places.sourceContent);
  std::string tried;
  for (const fs::path& c : candidates) {
    if (holdsContent(c)) return c.string();
    tried += (tried.empty() ? "" : ", ") + c.string();
  }
  if (tried.empty()) tried = "nowhere: the program's own folder is not known";
  throw ContentNotFound("cannot find the game's content (looked in " + tried +
                        "); --content DIR names it");
}

}  // namespace pv
