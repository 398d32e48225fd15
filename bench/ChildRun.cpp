#include "bench/ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {
namespace {
// The peak resident size of a running process, in kilobytes (0 once it is gone).
double HighWaterKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  return 0;
}
}  // namespace

std::filesystem::path GameBinary() {
  const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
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
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(environment.begin(), environment.end(),
                                      [&](const std::string& o) { return o.substr(0, o.find('=')) == name; });
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), environment.begin(), environment.end());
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
  // A spawned child's ru_maxrss starts from this process's own peak (the kernel carries the
  // high-water mark across exec), so the child's own peak is read from its VmHWM while it runs.
  double peakKb = 0;
  pid_t done = 0;
  while ((done = wait4(pid, &status, WNOHANG, &usage)) == 0) {
    peakKb = std::max(peakKb, HighWaterKb(pid));
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  if (done != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return result;
  result.ok = true;
  result.cpuMs = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  result.peakMb = peakKb / 1024.0;
  return result;
}

}  // namespace bench
