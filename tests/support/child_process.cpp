/*
 * Forks a program with both its output streams sent to one file, then follows it by polling.
 * running() reaps a child that has ended and keeps its exit code in status_. signal(), wait() and
 * the destructor ask it first, so a pid already reaped is not signalled or waited for again.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace pv::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& env,
                           const std::string& outFile, bool pipeInput) {
  int pipeFds[2] = {-1, -1};
  if (pipeInput && pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  std::cout.flush();  // the child must not inherit output of ours still unwritten
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    if (pipeInput) {
      dup2(pipeFds[0], 0);
      close(pipeFds[0]);
      close(pipeFds[1]);
    }
    const int fd = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      // Both descriptors share one file offset, so output and errors interleave instead of
      // overwriting each other.
      dup2(fd, 1);
      dup2(fd, 2);
    }
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    std::vector<char*> args;
    std::vector<std::string> copy = argv;
    for (auto& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails; _exit skips the exit handlers and static destructors
    // inherited from the test process.
    _exit(127);
  }
  if (pipeInput) {
    close(pipeFds[0]);
    input_ = pipeFds[1];
  }
}

void ChildProcess::send(const std::string& text) {
  if (input_ >= 0 && write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    throw std::runtime_error("the child's input is closed");
}

ChildProcess::~ChildProcess() {
  if (input_ >= 0) close(input_);
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ChildProcess::signal(int sig) {
  if (running()) kill(pid_, sig);
}

bool ChildProcess::running() {
  if (status_ >= 0 || pid_ < 0) return false;
  int st = 0;
  if (waitpid(pid_, &st, WNOHANG) == pid_) {
    // An exit code of 3 stays 3 and a death by SIGKILL (9) becomes 137; neither is negative, so -1
    // still means not yet reaped.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
  }
  return true;
}

int ChildProcess::wait(double seconds) {
  waitFor(seconds, [this] { return !running(); });
  return running() ? -1 : status_;
}

std::string capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  // A failed popen gives the same empty string as a command that prints nothing.
  if (!p) return out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

bool waitFor(double seconds, const std::function<bool()>& check) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (check()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // Catches a condition met during the last sleep, and gives a wait of zero seconds its one check.
  return check();
}

}  // namespace pv::testing
