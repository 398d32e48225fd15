// Process start to an interactive home screen with a full board, run as a child process.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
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

struct ChildRun {
  double cpuMs = -1;
  double peakMb = -1;
};

// The zarnok binary headless and --fast until the home screen has run its set-up frames (two
// frames past "demo" becoming active); median CPU time and peak resident memory of 5 runs.
ChildRun RunHome() {
  static ChildRun measured = [] {
    ChildRun result;
    const std::filesystem::path exe = bench::GameBinary();
    if (exe.empty()) return result;
    std::vector<double> cpu, rss;
    for (int i = 0; i < 5; ++i) {
      const std::string data = (HomeFolder() / ("run" + std::to_string(i))).string();
      const bench::ChildUsage run = bench::RunHeadlessGame(exe, PrepareFullBoard(data) + 2, data);
      if (!run.ok) return result;
      cpu.push_back(run.cpuMs);
      rss.push_back(run.peakMb);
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
