/*
 * Copies the saved level's waves from the level table into the LoadWave's list, then builds from
 * the front of that list, one wave per call, until it is empty.
 */
#include "shooting/levels/WaveLoader_Normal.h"

#include "foundation/GameManager.h"
#include "foundation/SaveDataCom.h"
#include "shooting/levels/LoadWave.h"

void WaveLoader_Normal::InfoLoadWave() {
  GameManager* gm = GameManager::Instance();
  const Class::ListLevelData* level = gm ? gm->GetlistLevelData(SaveDataCom::Instance().shootingLevel) : nullptr;
  LW->waveindex = 0;
  // Building consumes this copy, so the table keeps its waves for the next start. An unknown level
  // gives an empty list and no waves.
  LW->waveDatasInNormal = level ? level->waveDatas : std::vector<Class::waveData>{};
  if (gm) gm->isBossLevel = level && !level->waveDatas.empty() && level->waveDatas.back().isBoss;
  for (int n = 0; n < kFirstWaves; ++n) InstanceWaveInLevel(0);
}

void WaveLoader_Normal::InstanceWaveInLevel(int) {
  if (LW->waveDatasInNormal.empty()) return;
  // Copied out because the erase below destroys the entry.
  const Class::waveData w = LW->waveDatasInNormal.front();
  LW->waveDatasInNormal.erase(LW->waveDatasInNormal.begin());
  // The table's target name only says whether there is one: every normal target is the loader's.
  InstanceWave(w.wave, w.WaveType, w.TargteName.empty() ? std::string() : _TargetName, w.BarrierName, w.BossTargetName,
               LW->NormalTarget.Get(), w.isBoss, w.MaxHP, w.speed, std::string());
  RetireOldestSegment();
}
