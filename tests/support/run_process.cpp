#include "support/run_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace pv::testing {

// A file that cannot be opened gives "", the same as an empty one.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

namespace {

// The folders a test process made, removed as it ends (a run of the suite makes thousands,
// some with a whole installed game). Those named "failed-..." hold a failing script that a
// test names in its message, so they stay for the developer.
class ScratchFolders {
 public:
  ~ScratchFolders() {
    if (getpid() != owner_) return;  // a forked child leaves its parent's folders alone
    for (const auto& dir : made_) {
      std::error_code ignored;
      if (dir.filename().string().find("-failed-") == std::string::npos)
        std::filesystem::remove_all(dir, ignored);
    }
  }
  void add(const std::filesystem::path& dir) { made_.push_back(dir); }

 private:
  pid_t owner_ = getpid();
  std::vector<std::filesystem::path> made_;
};

ScratchFolders& scratchFolders() {
  static ScratchFolders folders;
  return folders;
}

}  // namespace

std::string freshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("plumvale-test-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  scratchFolders().add(dir);
  return dir.string();
}

ProcessResult runProgram(const std::vector<std::string>& argvIn, const std::string& input) {
  const std::string dir = freshDir("process");
  const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
  writeFile(in, input);
  // The child's freopen flushes whatever output of ours it inherited unwritten: write it
  // out first, or every child repeats it in our log.
  std::cout.flush();
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (!freopen(in.c_str(), "r", stdin) || !freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr))
      _exit(127);
    std::vector<char*> argv;
    std::vector<std::string> copy = argvIn;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.out = readFile(out);
  r.err = readFile(err);
  return r;
}

ProcessResult runPlumvale(const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv{PLUMVALE_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, input);
}

}  // namespace pv::testing
