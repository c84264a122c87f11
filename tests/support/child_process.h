#pragma once
// A program started in the background for a test: its output goes to files, it can be
// signalled and waited for, and it is killed if the test ends first.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pv::testing {

class ChildProcess {
 public:
  // Starts `argv[0]` (found on PATH) with extra environment variables; with `pipeInput`
  // its standard input is a pipe that send() writes to.
  ChildProcess(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
               const std::string& outFile, bool pipeInput = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void signal(int sig);
  void send(const std::string& text);
  // Waits up to `seconds`; returns the exit code, or -1 if it is still running.
  int wait(double seconds);
  bool running();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
  int input_ = -1;
};

// Runs a command to its end and returns what it printed (standard output).
std::string capture(const std::string& command);

// Polls `check` every 50 ms until it is true or `seconds` pass.
bool waitFor(double seconds, const std::function<bool()>& check);

}  // namespace pv::testing
