// A normal level played in process as a script would: "SimpleMain4" loaded headless through the
// loading scene, each current target killed a second and a half after the last, until the level
// is won. The loading scene's slowest frame (it builds the level's templates ahead) and the
// scene's creation frame (four waves built) are reported apart from the slowest frame after it,
// which includes the wave builds and the breaks.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "bench/GameSetup.h"
#include "bench/PerfTable.h"
#include "bench/TempFolder.h"
#include "content/scenes/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveMananger.h"

namespace {

struct LevelRun {
  double loadingMs = 0;  // the slowest frame of the loading scene
  double creationMs = 0;
  double slowestMs = 0;
  int kills = 0;
};

const LevelRun& Measured() {
  static const LevelRun run = [] {
    LevelRun out;
    const bench::TempFolder dir("zarnok-levelrunbench");
    {
      engine::Runtime rt;
      engine::LogCapture quiet;
      quiet.SetQuiet(true);
      bench::StartGame(rt, dir.path());
      SaveDataCom::Instance().shootingLevel = 1;
      constexpr float kFrame = 1.0f / 60.0f;
      using Clock = std::chrono::steady_clock;
      auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };

      GameManager::sceneName = "SimpleMain4";
      engine::Scenes::Load(content::kLoadingSceneName);
      // The frame that makes the level active ends in its creation: timed apart.
      for (int frame = 0; frame < 60 * 30 && engine::Scenes::ActiveName() != GameManager::sceneName; ++frame) {
        const auto before = Clock::now();
        rt.Step(kFrame);
        const double took = ms(Clock::now() - before);
        if (engine::Scenes::ActiveName() == GameManager::sceneName)
          out.creationMs = took;
        else if (frame > 0)  // the first builds the loading scene itself
          out.loadingMs = std::max(out.loadingMs, took);
      }
      for (int frame = 1; frame <= 60 * 40; ++frame) {
        const auto before = Clock::now();
        if (frame % 90 == 0)
          if (WaveMananger* registry = WaveMananger::Get())
            if (BossTarget* target = registry->GetCurrentTarget(0); target && !target->isDie) {
              target->LostBlood(1e9f);
              ++out.kills;
            }
        rt.Step(kFrame);
        out.slowestMs = std::max(out.slowestMs, ms(Clock::now() - before));
        if (GameManager::Instance() && GameManager::Instance()->IsVictory) break;
      }
      bench::StopGame(rt);
    }
    return out;
  }();
  return run;
}

const int kLoadingRow = bench::AddRow({"LevelRun/SimpleMain4",
                                       "Slowest frame of the loading scene before \"SimpleMain4\" after its first, "
                                       "headless (the level's templates built)",
                                       "report", 1, "ms", 0, [] { return Measured().loadingMs; }});
const int kCreationRow =
    bench::AddRow({"LevelRun/SimpleMain4",
                   "Creation frame of \"SimpleMain4\" after the loading scene, headless (level 1, four waves built)",
                   "report", 1, "ms", 0, [] { return Measured().creationMs; }});
const int kSlowestRow = bench::AddRow(
    {"LevelRun/SimpleMain4",
     "Slowest frame of level 1 in \"SimpleMain4\" after its first, headless, a kill every 1.5 s (builds and breaks)",
     "16.7 ms", 1, "ms", 16.7, [] { return Measured().slowestMs; }});

}  // namespace
