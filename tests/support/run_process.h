#pragma once
// Runs the plumvale binary as a child process and collects what it printed.

#include <string>
#include <vector>

namespace pv::testing {

struct ProcessResult {
  int exitCode = -1;
  std::string out, err;
};

// Runs a program (argv[0] a path) to its end; `input` is written to its standard input.
ProcessResult runProgram(const std::vector<std::string>& argv, const std::string& input = "");
// Runs PLUMVALE_BINARY with the arguments.
ProcessResult runPlumvale(const std::vector<std::string>& args, const std::string& input = "");

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text);
// A fresh empty folder under the test's temporary folder, removed when the test process
// ends unless its name starts with "failed-".
std::string freshDir(const std::string& name);

}  // namespace pv::testing
