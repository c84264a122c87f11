/*
 * Starts a private X server through a shell, learns its display number from a file the server
 * writes, and runs X client commands against that display.
 */
#include "support/virtual_display.h"

#include <signal.h>

#include "support/run_process.h"

namespace pv::testing {

// The exec puts Xvfb in the shell's own process, so the destructor's SIGTERM reaches the server,
// not a waiting shell.
VirtualDisplay::VirtualDisplay(const std::string& dir) : dir_(dir) {
  // Xvfb picks a free display itself and writes its number to the file.
  xvfb_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{
          "sh", "-c",
          "exec Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>" + dir + "/display"},
      std::map<std::string, std::string>{}, dir + "/xvfb.log");
  // Text without a newline may be half written, so it doesn't count yet; "99\n" gives ":99".
  waitFor(10, [&] {
    const std::string n = readFile(dir + "/display");
    if (n.find('\n') == std::string::npos) return false;
    display_ = ":" + n.substr(0, n.find('\n'));
    return true;
  });
}

VirtualDisplay::~VirtualDisplay() {
  xvfb_->signal(SIGTERM);
}

std::string VirtualDisplay::log() const {
  return readFile(dir_ + "/xvfb.log");
}

// The assignment covers just the first command of a pipeline, such as xdotool in windowNamed.
std::string VirtualDisplay::run(const std::string& command) const {
  return capture("DISPLAY=" + display_ + " " + command);
}

// The anchors demand the whole name, and head keeps one id if several match. On blank output
// find_last_not_of gives npos, npos + 1 wraps to 0, and erase empties the string, so the wait goes
// on.
std::string VirtualDisplay::windowNamed(const std::string& name, double seconds) const {
  std::string wid;
  waitFor(seconds, [&] {
    wid = run("xdotool search --name '^" + name + "$' 2>/dev/null | head -1");
    wid.erase(wid.find_last_not_of(" \n") + 1);
    return !wid.empty();
  });
  return wid;
}

}  // namespace pv::testing
