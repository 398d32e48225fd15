#include <benchmark/benchmark.h>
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

#include "bench/ChildRun.h"
#include "bench/Readme.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileIO.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiModule.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"

extern char** environ;

namespace {

// A played record: every list filled to its in-game length, a name, dates off the clock.
SaveDataCom FullRecord() {
  SaveDataCom r = SaveDataCom::GetDefaultSaveData(engine::DateTime::FromParts(2026, 12, 18, 9, 30, 0, 1234567, 480));
  r.SpaceUseList = std::vector<int>{5, 12, -1, 3, 3, -1, 0, 39, -1, -1, 7, 8};
  std::vector<double> bei(40);
  for (size_t i = 0; i < bei.size(); ++i) bei[i] = 1.0 + 0.15 * static_cast<double>(i);
  r.BeiList = bei;
  r.ExtraGuns = std::vector<int>{4, 9};
  r.AchievementNumList = std::vector<int>(46, 17);
  r.AchievementGetList = std::vector<int>(46, 1);
  r.PlayerName = "射手Zarnok";
  r.CoinsNum = 1.234567e18;
  r.LastOpenGameTime = r.LastQuitGameTime = r.LastSignInDay = r.ArenaOpenTime;
  return r;
}

std::filesystem::path BenchFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "zarnok-savebench-XXXXXX").string();
    return std::filesystem::path(mkdtemp(pattern.data()));
  }();
  return folder;
}

// Serialise, encrypt and write the temporary file, as a save does before its flush and rename.
void BM_SaveWriteFullRecord(benchmark::State& state) {
  const SaveDataCom record = FullRecord();
  const std::string key = IOHelper::SaveKey();
  const std::filesystem::path temp = BenchFolder() / ".ComSave.tmp";
  for (auto _ : state) {
    const engine::CryptoResult text = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(record), key);
    engine::FileIO::WriteAll(temp, text.bytes);
    benchmark::DoNotOptimize(text.bytes.data());
  }
}
BENCHMARK(BM_SaveWriteFullRecord)->Repetitions(5)->ReportAggregatesOnly(true);
README_ROW(BM_SaveWriteFullRecord, "Save: serialise, encrypt and write the full record (no flush)", "at most 1 ms",
           1e-6, "ms", 1);

// Read the file, decrypt it and make the record of it.
void BM_SaveReadFullRecord(benchmark::State& state) {
  const std::string path = (BenchFolder() / "ComSave").string();
  IOHelper::SetData(path, FullRecord());
  for (auto _ : state) {
    SaveFileRead read = IOHelper::GetData(path);
    if (!read.record) state.SkipWithError("the record did not read back");
    benchmark::DoNotOptimize(read.record);
  }
}
BENCHMARK(BM_SaveReadFullRecord)->Repetitions(5)->ReportAggregatesOnly(true);
README_ROW(BM_SaveReadFullRecord, "Save: read, decrypt and parse the full record", "at most 1 ms", 1e-6, "ms", 1);

// Frames from the first scene to "demo" active, counted in this process with the game's scenes.
int FramesToHome() {
  SaveDataCom::DropInstance();
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::PlatformSettings settings;
  settings.http = "scripted";
  settings.dataDir = (BenchFolder() / "count").string();
  engine::Platform::Start(rt, settings);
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

// CPU time (user and system) of the zarnok binary run headless and --fast from process start to
// the frame "demo" becomes active, median of 5 runs on an empty data folder each.
double StartToHomeCpuMs() {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) return -1;
  const int frames = FramesToHome();
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) {
    const bench::ChildUsage run =
        bench::RunHeadlessGame(exe, frames, (BenchFolder() / ("run" + std::to_string(i))).string());
    if (!run.ok) return -1;
    runs.push_back(run.cpuMs);
  }
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}
const int kStartRow = bench::AddRow({"", "Process start to \"demo\" active, headless and --fast (CPU)",
                                     "at most 100 ms", 1, "ms", 100, &StartToHomeCpuMs});

}  // namespace
