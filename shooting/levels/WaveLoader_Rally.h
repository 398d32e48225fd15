#pragma once

#include <string>

#include "foundation/eBarrierTpInRally.h"
#include "shooting/levels/WaveLoader.h"

// The endless run: each wave's barrier kind comes from the running counter
// (GameManager::RallyWave), with two diamond waves in every twenty and a speed rising with it.
class WaveLoader_Rally : public WaveLoader {
 public:
  static constexpr int kFirstWaves = 4;

  // The segment name: the scene's segment template's name.
  std::string _EnvironmentName;

  explicit WaveLoader_Rally(LoadWave* lw);

  // The line is ignored: the next rally wave, then the counter moves on.
  void InstanceWaveInLevel(int line) override;
  void InfoLoadWave() override;
  // The next wave's kind, barrier and target. A kind whose list gives no barrier falls back to
  // the other kinds (Easy, Hard, Diamond in that order); the target follows the kind used. An
  // empty name when no list gives one.
  void ConfigBarrier(GamEnum::WaveType& tp, std::string& barrierName, std::string& targetName);
  // 1 + rise rate x (counter / interval, whole), at most the configured maximum.
  static float GetRallySpeed();
  // The barrier kind the counter asks for.
  static GamEnum::eBarrierTpInRally KindOf(int rallyWave, int easyRallyCount);
};
