// One frame of "demo" as the game builds it: a full board of twelve guns, the income tick, the free-gun and
// big-box timers, both boosts, the air-drop countdown and the hint hand all running, headless.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "bench/GameSetup.h"
#include "bench/PerfTable.h"
#include "content/scenes/DemoScene.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiTransform.h"
#include "foundation/ComEventCenter.h"
#include "foundation/SaveDataCom.h"
#include "merge/BoardServices.h"
#include "merge/BowsManager.h"
#include "merge/ComposeGameController.h"

namespace {

void BM_EconomyDemoFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::LogCapture quiet;
  quiet.SetQuiet(true);
  engine::ui::Install(rt);
  engine::InstallRenderAssetProviders();
  engine::Assets::SetRoot(std::filesystem::path(ZARNOK_SOURCE_DIR) / "assets");
  ComEventCenter::Clear();
  SaveDataCom::DropInstance();
  SaveDataCom::SetLoader([] { return std::optional<std::string>(); });
  SaveDataCom& save = SaveDataCom::Instance();
  save = SaveDataCom::GetDefaultSaveData();
  save.PlayerLevel = 9;  // twelve spaces
  save.MaxGunLevel = 12;
  save.HaveComputeEnterGame = true;
  save.LastSpeedTime = 1e6f;
  save.LastIncomeTime = 1e6f;
  save.SpaceUseList = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};  // one pair for the hint hand
  BoardServices::Reset();
  BoardServices::videoReady = [] { return false; };  // the air drop keeps counting and checking
  BoardServices::playHomeMusic = [] {};
  BoardServices::clearPoolAndPanels = [] {};

  // The home scene as the game builds it: the board and the home screen around it.
  content::RegisterDemoScene();
  engine::Scenes::Load("demo");
  rt.StepFrames(2);
  ComposeGameController* controller = ComposeGameController::Instance();
  BowsManager* bows = engine::FindFirst<BowsManager>();
  if (!controller || !bows) {
    state.SkipWithError("no board in demo");
    return;
  }
  controller->TotalMoney = 1234;
  bows->CheckGuideHand(true);
  rt.StepSeconds(6);  // the hand is moving now
  if (!bows->isContinue) state.SkipWithError("the hint hand did not start");

  for (auto _ : state) rt.Step(1.0f / 60.0f);

  bench::LeaveHome(rt);
}
BENCHMARK(BM_EconomyDemoFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
PERF_ROW(BM_EconomyDemoFrame,
         "\"demo\" frame, headless: 12 guns, income, deliveries, boosts, air drop and hint hand running",
         "at most 170 us", 1e-3, "us", 170);

}  // namespace
