#pragma once

#include <map>

#include "engine/core/Ref.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/LevelBasic.h"

// One line of waves: the wave objects by wave id, the current one and the id of the next to open.
class Wave_Instance {
 public:
  std::map<int, engine::Ref<LevelBasic>> WaveObjDic;
  // The target of the wave prepared last on this line (none for a barrier-only wave).
  engine::Ref<BossTarget> CurrentTarget;
  engine::Ref<LevelBasic> ThisLevelBasic;
  // The id of the next wave to open: k + 1 once wave k was opened.
  int M_CurrentIndex = 1;

  // The first wave registered under an id stays; the wave collects its motion scripts either way.
  void AddWave(int id, LevelBasic* wave);
  // Exits the current wave and prepares the next; the first wave of the line is also made
  // active. With no wave under the next id nothing changes (logged).
  void OpenWave();
  // Shows the current wave's target and asks for one more wave on the line (GenerateNextTarget).
  void ActiveWave();
  void OnStopMove();
  void OnRecoverMove();
  bool IsEnd() const;
  void Clear();
};
