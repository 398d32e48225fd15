// The offline income computed on return after 30 days away, on "demo" as the game builds it: the
// date checks, the VIP cap, the bands of the shipped asset, the add-up and the refill request.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/GameSetup.h"
#include "bench/PerfTable.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/DateTime.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/UiModule.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/ComposeGameController.h"

namespace {

void BM_OfflineIncome30Days(benchmark::State& state) {
  engine::Runtime rt;
  engine::ui::Install(rt);
  engine::InstallRenderAssetProviders();
  engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
  engine::Clock::SetIso("2026-12-18T12:00:00+01:00");
  ComEventCenter::Clear();
  SaveDataCom::DropInstance();
  SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
  SaveDataCom& save = SaveDataCom::Instance();
  // The assignment overwrites the whole record behind the reference, so the fields this run needs
  // are set after it; set earlier, they would be lost.
  save = SaveDataCom::GetDefaultSaveData();
  save.PlayerLevel = 9;
  save.MaxGunLevel = 12;
  save.HaveComputeEnterGame = true;
  save.VIPLevel = 12;  // the cap past the highest band
  save.SpaceUseList = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  // Reset runs before the lambdas are assigned, so it cannot undo them, and both come before the
  // scene loads, so its code meets these fixed answers from the first frame.
  BoardServices::Reset();
  BoardServices::videoReady = [] { return false; };
  BoardServices::playHomeMusic = [] {};
  BoardServices::clearPoolAndPanels = [] {};
  BoardServices::panelOpen = [] { return true; };  // the panel request waits: one routine in all
  BoardServices::vipOfflineMinutes = [] { return 30; };
  content::RegisterDemoScene();
  engine::Scenes::Load("demo");
  // Two untimed frames run before the controller is looked up; a null instance ends the run with
  // an error instead of being dereferenced in the loop.
  rt.StepFrames(2);
  ComposeGameController* controller = ComposeGameController::Instance();
  if (!controller) {
    state.SkipWithError("no controller in demo");
    return;
  }
  // Logging is off during the timed loop so that writing messages does not count as income work;
  // the previous setting is put back afterwards.
  const bool logging = engine::Log::Enabled();
  engine::Log::SetEnabled(false);
  for (auto _ : state) {
    // Both inputs are set again on each pass, so an iteration starts from a 30-day gap and a zero
    // sum whatever the previous call left behind.
    save.LastQuitGameTime = engine::DateTime::Now().AddDays(-30);
    controller->offlineMoney = 0;
    controller->ComputeOfflineTime();
    benchmark::DoNotOptimize(controller->offlineMoney);
  }
  engine::Log::SetEnabled(logging);
  // Since the sum is zeroed on each pass, this checks the last one: a run that took an early exit
  // and paid nothing would look fast, so it is reported as an error.
  if (controller->offlineMoney <= 0) state.SkipWithError("nothing was paid");

  bench::LeaveHome(rt);
}
BENCHMARK(BM_OfflineIncome30Days)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_OfflineIncome30Days, "Offline income on return after 30 days away (bands, VIP cap, refill request)",
         "at most 10 us", 1e-3, "us", 10);

}  // namespace
