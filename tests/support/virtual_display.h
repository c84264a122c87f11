#pragma once
// An Xvfb display of its own for a window test, stopped when the test ends.

#include <memory>
#include <string>

#include "support/child_process.h"

namespace pv::testing {

class VirtualDisplay {
 public:
  // Starts Xvfb in `dir` (1280 x 800); display() is empty when it did not start, and
  // log() then says why.
  explicit VirtualDisplay(const std::string& dir);
  ~VirtualDisplay();

  const std::string& display() const { return display_; }
  std::string log() const;
  // Runs a command line with DISPLAY set and returns what it printed.
  std::string run(const std::string& command) const;
  // The id of the window called `name`, waiting up to `seconds`; empty if none comes.
  std::string windowNamed(const std::string& name, double seconds) const;

 private:
  std::string dir_;
  std::string display_;
  std::unique_ptr<ChildProcess> xvfb_;
};

}  // namespace pv::testing
