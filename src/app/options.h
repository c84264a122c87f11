#pragma once
// The command line of plumvale.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace pv {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  bool dumpState = false;
  std::string script;    // "-" reads standard input
  std::string trace;     // "-" writes to standard output
  std::string saveDir;   // empty: the per-user data folder
  std::string shotsDir;  // where relative shot names go
  int shotScale = 1;
  std::string mixdown;     // WAV file
  std::string record;      // window runs: the player's input, written as a script
  std::string frameTimes;  // window runs: each picture's drawing and present times
  std::string contentDir;  // empty: the built-in content folder
  std::string libraryDir;  // empty: <content>/library
  std::string rootClass = "AdMobExample";
  std::string ads = "none";
  std::string demoAds;  // settings of the demo ad network
  std::optional<unsigned long> seed;
  std::map<std::string, std::string> settings;  // --set NAME=VALUE
};

// A command line that cannot be used; what() says which argument and why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options parseOptions(int argc, const char* const* argv);
const char* usageText();

}  // namespace pv
