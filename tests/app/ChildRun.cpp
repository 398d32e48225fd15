/*
 * Starts the game as a separate process, so a test can kill it or watch it end as a system would.
 * The constructor forks and sends the child's output to a log; the test then waits for a file,
 * holds the child in the middle of a dump or signals it, and collects its exit status with Wait().
 * Waits sleep on the awaited event and on a pidfd of the child together, so a child that dies
 * early ends them at once.
 */
#include "tests/app/ChildRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/backends/GlMode.h"

namespace fs = std::filesystem;

namespace app_test {

ChildRun::ChildRun(const fs::path& folder, std::vector<std::string> arguments, Front front, const std::string& binary)
    : log_(folder / "log.txt") {
  std::vector<std::string> env = {"ASAN_OPTIONS=detect_leaks=0"};
  if (front == Front::Offscreen) {
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    for (const std::string& a : backends_test::GlArguments()) arguments.push_back(a);
  } else if (front == Front::Headless) {
    arguments.insert(arguments.begin(), "--headless");
  }
  arguments.insert(arguments.begin(), binary.empty() ? std::string(ZARNOK_BINARY) : binary);
  pid_ = ::fork();
  // The parent is done here; everything below runs in the child and ends in execv or _exit.
  if (pid_ != 0) return;
  const int out = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::dup2(out, 1);
  ::dup2(out, 2);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");
  // putenv keeps the pointer and does not copy the text, so env has to live until execv.
  for (std::string& e : env) ::putenv(e.data());
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

ChildRun::~ChildRun() {
  if (held_ >= 0) ::close(held_);
  // -1 means the child has not been collected yet. After Wait() its pid may belong to another
  // process and must not be signalled.
  if (status_ == -1 && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

namespace {
int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}
}  // namespace

bool ChildRun::WaitForFile(const fs::path& file, int seconds) {
  // The watch is set before the first look for the file, so a file created in between still wakes
  // the poll.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ::inotify_add_watch(watch, file.parent_path().c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE);
  const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool found = false;
  // Woken by a change in the folder or by the child's end, whichever comes first.
  while (!(found = fs::exists(file)) && MillisecondsLeft(deadline) > 0) {
    pollfd p[2] = {{watch, POLLIN, 0}, {child, POLLIN, 0}};
    if (::poll(p, 2, MillisecondsLeft(deadline)) <= 0) continue;
    if (p[1].revents) {
      // The child may have written the file just before it ended, so look once more.
      found = fs::exists(file);
      break;
    }
    char buffer[4096];
    while (::read(watch, buffer, sizeof buffer) > 0) {
    }
  }
  ::close(watch);
  ::close(child);
  return found;
}

bool ChildRun::HoldInDump(const fs::path& fifo, int seconds) {
  Release();
  // Open without waiting for the writer; the smallest pipe makes the child's write of the dump
  // stop at its first page until the dump is read.
  held_ = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (held_ < 0) return false;
  ::fcntl(held_, F_SETPIPE_SZ, 4096);
  const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool writing = false;
  while (!writing && MillisecondsLeft(deadline) > 0) {
    pollfd p[2] = {{held_, POLLIN, 0}, {child, POLLIN, 0}};
    if (::poll(p, 2, MillisecondsLeft(deadline)) <= 0) continue;
    writing = (p[0].revents & POLLIN) != 0;
    // Data is checked first: a child that wrote and then ended still counts as writing.
    if (!writing && p[1].revents) break;
  }
  ::close(child);
  return writing;
}

void ChildRun::Release() {
  if (held_ < 0) return;
  ::fcntl(held_, F_SETFL, 0);  // blocking: read until the child closes the dump or is gone
  // Reading to the end lets a child stuck in its write finish the dump.
  char buffer[4096];
  while (::read(held_, buffer, sizeof buffer) > 0) {
  }
  ::close(held_);
  held_ = -1;
}

void ChildRun::Signal(int signal) { ::kill(pid_, signal); }

int ChildRun::Wait(int seconds) {
  if (status_ != -1) return status_;
  const int child = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  pollfd p{child, POLLIN, 0};
  if (::poll(&p, 1, seconds * 1000) <= 0) ::kill(pid_, SIGKILL);  // it hangs: end it
  ::close(child);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // The raw wait status, to be read with WIFEXITED and the like; kept so that later calls return
  // it again.
  return status_ = status;
}

std::string ChildRun::Log() const {
  std::ifstream in(log_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace app_test
