// A normal level played in process as a script would: "SimpleMain4" loaded headless, each
// current target killed a second and a half after the last, until the level is won. The scene's
// creation frame (four waves built) is reported apart from the slowest frame after it, which
// includes the wave builds and the breaks.
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "bench/GameSetup.h"
#include "bench/Readme.h"
#include "bench/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/WaveMananger.h"

namespace {

struct LevelRun {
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

      const auto start = Clock::now();
      engine::Scenes::Load("SimpleMain4");
      rt.Step(kFrame);
      out.creationMs = ms(Clock::now() - start);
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

const int kCreationRow =
    bench::AddRow({"LevelRun/SimpleMain4", "Creation frame of \"SimpleMain4\", headless (level 1, four waves built)",
                   "report", 1, "ms", 0, [] { return Measured().creationMs; }});
const int kSlowestRow = bench::AddRow(
    {"LevelRun/SimpleMain4",
     "Slowest frame of level 1 in \"SimpleMain4\" after its first, headless, a kill every 1.5 s (builds and breaks)",
     "16.7 ms", 1, "ms", 16.7, [] { return Measured().slowestMs; }});

}  // namespace
