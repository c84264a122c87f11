#pragma once
// Where the game's content is: the folder --content names; else the one installed beside
// the program (share/games/plumvale from its games/ folder), so a copied install runs
// where it lands; and, for the program of the build tree only, the source tree's.

#include <stdexcept>
#include <string>

namespace pv {

struct ContentPlaces {
  std::string programFolder;       // where the executable is, with a trailing '/'
  std::string fromProgram;         // the installed content, relative to the program
  std::string buildProgramFolder;  // the build tree's program folder
  std::string sourceContent;       // the source tree's content, for that program
};

class ContentNotFound : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A folder holds content when it has settings.json. Throws ContentNotFound naming the
// folders looked in.
std::string findContentFolder(const ContentPlaces& places);

}  // namespace pv
