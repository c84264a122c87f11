/*
 * Runs a program with its standard streams tied to files in a fresh folder, waits for it without a
 * time limit, then reads the files back. With files instead of pipes, the child can print a lot
 * without blocking on a parent that is only waiting.
 */
#include "support/run_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

std::string freshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("plumvale-test-" + std::to_string(getpid()) + "-" + name);
  // The process id keeps parallel test processes apart; within one process, a repeated name wipes
  // the earlier folder. runProgram reuses "process" this way, having already copied its output
  // into strings.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

ProcessResult runProgram(const std::vector<std::string>& argvIn, const std::string& input) {
  const std::string dir = freshDir("process");
  const std::string in = dir + "/in", out = dir + "/out", err = dir + "/err";
  writeFile(in, input);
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
  // Exit code 2 stays 2; a child ended by SIGABRT (6) gives 134.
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
