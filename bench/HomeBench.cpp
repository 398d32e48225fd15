// Process start to an interactive home screen with a full board, run as a child process.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Readme.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiModule.h"
#include "foundation/SaveDataCom.h"
#include "foundation/SaveManagerCom.h"

extern char** environ;

namespace {

std::filesystem::path HomeFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnok-homebench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

// A save past the first-run guide with all twelve spaces holding guns, in its own data folder;
// returns the frames from the first scene to "demo" active, counted in this process.
int PrepareFullBoard(const std::string& data) {
  SaveDataCom::DropInstance();
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::PlatformSettings settings;
  settings.http = "scripted";
  settings.dataDir = data;
  engine::Platform::Start(rt, settings);
  std::filesystem::create_directories(std::filesystem::path(data) / "ComData");
  SaveManagerCom::InstallLoader();
  SaveDataCom& save = SaveDataCom::Instance();
  save = SaveDataCom::GetDefaultSaveData();
  save.HaveComputeEnterGame = true;
  save.PlayerLevel = 12;
  save.MaxGunLevel = 12;
  save.SpaceUseList = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  SaveManagerCom::Save();
  SaveDataCom::DropInstance();
  content::RegisterGameScenes();
  engine::Scenes::Load(content::FirstSceneName());
  int frames = 0;
  while (engine::Scenes::ActiveName() != "demo" && frames < 2000) {
    rt.Step(1 / 60.0f);
    ++frames;
  }
  engine::Platform::Stop();
  SaveDataCom::DropInstance();
  return frames;
}

// The peak resident size of a running process, in kilobytes (0 once it is gone).
double HighWaterKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  return 0;
}

struct ChildRun {
  double cpuMs = -1;
  double peakMb = -1;
};

// The zarnok binary headless and --fast until the home screen has run its set-up frames (two
// frames past "demo" becoming active); median CPU time and peak resident memory of 5 runs.
ChildRun RunHome() {
  static ChildRun measured = [] {
    ChildRun result;
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::filesystem::path exe = here.parent_path() / "app" / "zarnok";
    if (!std::filesystem::exists(exe)) exe = here / "zarnok";
    if (!std::filesystem::exists(exe)) return result;
    std::vector<double> cpu, rss;
    for (int i = 0; i < 5; ++i) {
      const std::string data = (HomeFolder() / ("run" + std::to_string(i))).string();
      const std::string frames = std::to_string(PrepareFullBoard(data) + 2);
      std::vector<std::string> args = {exe.string(), "--headless", "--fast", "--frames",     frames,
                                       "--data-dir", data,         "--set",  "http=scripted"};
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      posix_spawn_file_actions_t actions;
      posix_spawn_file_actions_init(&actions);
      posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
      posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
      pid_t pid = 0;
      const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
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
      cpu.push_back((static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
                    (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3));
      rss.push_back(peakKb / 1024.0);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(rss.begin(), rss.end());
    result.cpuMs = cpu[cpu.size() / 2];
    result.peakMb = rss[rss.size() / 2];
    return result;
  }();
  return measured;
}

const int kHomeCpuRow =
    bench::AddRow({"", "Process start to an interactive home screen, full board, headless --fast (CPU)",
                   "at most 100 ms", 1, "ms", 100, [] { return RunHome().cpuMs; }});
const int kHomeRssRow = bench::AddRow(
    {"", "Peak resident memory of that run", "at most 64 MB", 1, "MB", 64, [] { return RunHome().peakMb; }});

}  // namespace
