#pragma once

#include "shooting/levels/LevelBasicHelp.h"

// The component the wave template carries. Leaving a wave in a normal level tells the shooting
// screen one more wave is passed (CloseWave).
class Level : public LevelBasicHelp {
 public:
  Level() = default;
  Level(const Level&) = default;

  void OnCreate() override;
  void OnExit() override;
};
