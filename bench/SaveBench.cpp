#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/ChildRun.h"
#include "bench/PerfTable.h"
#include "bench/TempFolder.h"
#include "content/scenes/GameScenes.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UiModule.h"
#include "foundation/IOHelper.h"
#include "foundation/SaveDataCom.h"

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

const std::filesystem::path& BenchFolder() { return bench::TempFolder::OfRun(); }

// The CPU work of a save: serialise and encrypt, no file touched.
void BM_SaveSerialiseEncrypt(benchmark::State& state) {
  const SaveDataCom record = FullRecord();
  const std::string key = IOHelper::SaveKey();
  for (auto _ : state) {
    const engine::CryptoResult text = IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(record), key);
    benchmark::DoNotOptimize(text.bytes.data());
  }
}
BENCHMARK(BM_SaveSerialiseEncrypt)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_SaveSerialiseEncrypt, "Save: serialise and encrypt the full record (CPU, no file)", "at most 1 ms", 1e-6,
         "ms", 1);

// A save as the game makes it: the text, then a fresh temporary file written, flushed and renamed
// over the save, and the folder flushed. Mostly the disk's time.
void BM_SaveAtomicWrite(benchmark::State& state) {
  const SaveDataCom record = FullRecord();
  const std::string path = (BenchFolder() / "AtomicSave").string();
  for (auto _ : state)
    if (!IOHelper::SetData(path, record)) state.SkipWithError("the save was not written");
}
BENCHMARK(BM_SaveAtomicWrite)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
PERF_ROW(BM_SaveAtomicWrite, "Save: the full record written atomically (fresh file, flush, rename)", "report", 1e-6,
         "ms", 0);

// The save record's JSON text, beside the JSON library dumping the same document.
void BM_SaveJsonWriter(benchmark::State& state) {
  const SaveDataCom record = FullRecord();
  for (auto _ : state) {
    std::string text = IOHelper::SerializeObject(record);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SaveJsonWriter)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SaveJsonFloor(benchmark::State& state) {
  const nlohmann::json document = nlohmann::json::parse(IOHelper::SerializeObject(FullRecord()));
  for (auto _ : state) {
    std::string text = document.dump();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_SaveJsonFloor)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_SaveJsonWriter, "Save: the full record's JSON text", "report", 1e-3, "us", 0);
PERF_FLOOR(BM_SaveJsonWriter, BM_SaveJsonFloor, "the JSON library dumping the same document", 1.2);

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
PERF_ROW(BM_SaveReadFullRecord, "Save: read, decrypt and parse the full record", "at most 1 ms", 1e-6, "ms", 1);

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
// the frame "demo" becomes active, on an empty data folder each run.
void BM_ChildStartToDemo(benchmark::State& state) {
  const std::filesystem::path exe = bench::GameBinary();
  if (exe.empty()) {
    state.SkipWithError("the game binary was not built");
    return;
  }
  static const int frames = FramesToHome();
  for (auto _ : state) {
    const bench::TempFolder data("zarnok-savebench-run");
    const bench::ChildUsage run = bench::RunHeadlessGame(exe, frames, data.path().string());
    if (!run.ok) {
      state.SkipWithError("the game did not run");
      return;
    }
    state.SetIterationTime(run.cpuMs / 1e3);
  }
}
BENCHMARK(BM_ChildStartToDemo)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
PERF_ROW(BM_ChildStartToDemo, "Process start to \"demo\" active, headless and --fast (CPU)", "at most 100 ms", 1e-6,
         "ms", 100);
PERF_FLOOR(BM_ChildStartToDemo, BM_ChildLoadAndReturn, "the same binary loading its libraries and returning (--help)",
           1.5);

}  // namespace
