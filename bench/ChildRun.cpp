/*
 * Starts child processes, waits for them to end and tells how they fared. RunSelf runs this same
 * binary with its output kept in a file and returns just success; RunGame runs the binary it is
 * given, samples /proc while that lives and joins the samples with the CPU time wait4 reports.
 * RunHeadlessGame is RunGame with a fixed set of arguments, and GameBinary finds a path to hand to
 * either. The /proc paths tie the code to Linux.
 */
#include "bench/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {
namespace {
// What /proc says of a running process, in kilobytes (zeros once it is gone).
struct Status {
  double hwmKb = 0, anonKb = 0, fileKb = 0, shmemKb = 0;
  int threads = 0;
};

Status ReadStatus(pid_t pid) {
  Status s;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // Takes the number after a key that starts the line: "VmHWM:  2048 kB" gives 2048, as strtod
  // skips the blanks and stops at the unit.
  auto value = [&](const char* key, double& into) {
    const size_t n = std::char_traits<char>::length(key);
    if (line.compare(0, n, key) != 0) return false;
    into = std::strtod(line.c_str() + n, nullptr);
    return true;
  };
  double threads = 0;
  // The chain stops at the first key that matches, so the thread count is stored just for its own
  // line.
  while (std::getline(status, line))
    if (!value("VmHWM:", s.hwmKb) && !value("RssAnon:", s.anonKb) && !value("RssFile:", s.fileKb) &&
        !value("RssShmem:", s.shmemKb) && value("Threads:", threads))
      s.threads = static_cast<int>(threads);
  return s;
}
// A null-ended argv over `args` (the program first), which must outlive it.
std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}
}  // namespace

bool RunSelf(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  std::vector<std::string> args = {std::filesystem::read_symlink("/proc/self/exe").string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // File actions run in the order added: standard output is already the file here, so errors share
  // its offset and neither stream overwrites the other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // The very file this process runs, even if a build replaced the one at its path since.
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  pid_t done = 0;
  // A signal can interrupt the wait; without the retry the child would be left unreaped and
  // reported as failed.
  while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (done != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::filesystem::path GameBinary() {
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // From /build/bench/x this tries /build/app/zarnok, then /build/bench/zarnok.
  for (const auto& exe : {here.parent_path() / "app" / "zarnok", here / "zarnok"})
    if (std::filesystem::exists(exe)) return exe;
  return {};
}

ChildUsage RunHeadlessGame(const std::filesystem::path& exe, int frames, const std::string& dataDir) {
  return RunGame(exe, {"--headless", "--fast", "--frames", std::to_string(frames), "--data-dir", dataDir, "--set",
                       "http=scripted"});
}

ChildUsage RunGame(const std::filesystem::path& exe, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment) {
  ChildUsage result;
  std::vector<std::string> args = {exe.string()};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = Argv(args);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(environment.begin(), environment.end(),
                                      [&](const std::string& o) { return o.substr(0, o.find('=')) == name; });
    // An inherited entry gives way to a given one of the same name; with both in the list, which
    // value the child reads would be left to its lookup.
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
  // Made after the last insert, as growing `env` could move the strings these pointers lead into.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  struct rusage usage {};
  // A spawned child's ru_maxrss starts from this process's own peak (at exec the kernel folds
  // the parent's high-water mark, whose memory the child shared until then, into it), so the
  // child's own peak is read from its VmHWM, which belongs to its new address space.
  Status peak;
  pid_t done = 0;
  // wait4 returns 0 while the child runs; once it has ended, the same call reaps it and fills in
  // its usage.
  while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
    const Status now = ReadStatus(pid);
    // The whole sample is kept, so the parts belong to the moment of the peak and are not maxima
    // of their own; a reading of zeros never replaces it.
    if (now.hwmKb > peak.hwmKb) peak = now;
    result.mostThreads = std::max(result.mostThreads, now.threads);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return result;
  result.ok = true;
  // For example, 1 s and 250,000 us make 1250 ms.
  result.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  result.peakMb = peak.hwmKb / 1024.0;
  result.peakAnonMb = peak.anonKb / 1024.0;
  result.peakFileMb = peak.fileKb / 1024.0;
  result.peakShmemMb = peak.shmemKb / 1024.0;
  result.peakThreads = peak.threads;
  return result;
}

}  // namespace bench
