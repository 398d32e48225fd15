/*
 * Builds an endless series of waves from the counter GameManager::RallyWave. For each wave the
 * counter picks the barrier kind and the speed, the resource lists give a barrier name, and the
 * shared InstanceWave does the building. The counter moves on last, so kind, speed and wave number
 * all come from the same value.
 */
#include "shooting/levels/WaveLoader_Rally.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/Configuration.h"
#include "foundation/GameManager.h"
#include "foundation/ResourceMananger.h"
#include "shooting/levels/LoadWave.h"

WaveLoader_Rally::WaveLoader_Rally(LoadWave* lw) : WaveLoader(lw) {
  if (lw && lw->ScenePrefab) _EnvironmentName = lw->ScenePrefab->name();
}

void WaveLoader_Rally::InfoLoadWave() {
  for (int n = 0; n < kFirstWaves; ++n) InstanceWaveInLevel(0);
}

// With easyRallyCount 10, wave 5 is Easy, 10 is Hard, and 19 and 20 are Diamond, as are 39 and 40.
// The diamond test comes first, so it holds on both sides of the easy limit.
GamEnum::eBarrierTpInRally WaveLoader_Rally::KindOf(int rallyWave, int easyRallyCount) {
  const int r = rallyWave % 20;
  if (r == 19 || r == 0) return GamEnum::eBarrierTpInRally::Diamond;
  return rallyWave >= easyRallyCount ? GamEnum::eBarrierTpInRally::Hard : GamEnum::eBarrierTpInRally::Easy;
}

void WaveLoader_Rally::ConfigBarrier(GamEnum::WaveType& tp, std::string& barrierName, std::string& targetName) {
  using Kind = GamEnum::eBarrierTpInRally;
  GameManager* gm = GameManager::Instance();
  const Configuration* config = gm && gm->Config ? &*gm->Config : nullptr;
  const Kind wanted = KindOf(gm ? gm->RallyWave : 0, config ? config->EasyRallyCount : 0);
  ResourceMananger* resources = ResourceMananger::Instance();
  barrierName.clear();
  // Tracks the list tried last. If all lists fail it no longer says anything useful, so the caller
  // has to check barrierName before using the other results.
  Kind used = wanted;
  if (resources) {
    barrierName = resources->GetRallyBarrierName(wanted);
    for (Kind other : {Kind::Easy, Kind::Hard, Kind::Diamond}) {
      if (!barrierName.empty()) break;
      if (other == wanted) continue;
      barrierName = resources->GetRallyBarrierName(other);
      used = other;
    }
    if (used != wanted && !barrierName.empty())
      engine::Log::Warning("rally: no barrier of the wave's kind, " + barrierName + " instead");
  }
  if (used == Kind::Diamond) {
    targetName.clear();
    tp = GamEnum::WaveType::Diamond;
  } else {
    targetName = config ? config->DefaultTargetName : std::string();
    tp = GamEnum::WaveType::Targte;
  }
}

// The whole-number division makes the speed rise in steps: with interval 10 and rate 0.1, waves 20
// to 29 all give 1.2. An interval of 0 means no rise and avoids dividing by zero.
float WaveLoader_Rally::GetRallySpeed() {
  const GameManager* gm = GameManager::Instance();
  if (!gm || !gm->Config) return 1;
  const Configuration& c = *gm->Config;
  const int q = c.RallySpeedRiseInterval == 0 ? 0 : gm->RallyWave / c.RallySpeedRiseInterval;
  return std::min(1 + c.RallySpeedRiseRate * static_cast<float>(q), c.MaxRallySpeed);
}

void WaveLoader_Rally::InstanceWaveInLevel(int) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  GamEnum::WaveType tp = GamEnum::WaveType::Targte;
  std::string barrierName, targetName;
  ConfigBarrier(tp, barrierName, targetName);
  if (barrierName.empty()) {
    engine::Log::Error("rally: no barrier in any list, wave not built");
    return;
  }
  const bool built = InstanceWave(gm->RallyWave, tp, targetName, barrierName, std::string(), LW->NormalTarget.Get(),
                                  false, 1, GetRallySpeed(), _EnvironmentName) != nullptr;
  RetireOldestSegment();
  // A wave that could not be built keeps its number: the registry never waits on a missing one.
  if (built) gm->RallyWave += 1;
}
