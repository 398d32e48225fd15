#pragma once

#include "shooting/levels/WaveLoader.h"

// Plays the current level's waves from the level table, four at the start, one per activated
// wave, until they are used up.
class WaveLoader_Normal : public WaveLoader {
 public:
  static constexpr int kFirstWaves = 4;

  using WaveLoader::WaveLoader;

  // The line is ignored (one line): the next wave of the level, if any.
  void InstanceWaveInLevel(int line) override;
  // The saved level becomes the current one; its first four waves.
  void InfoLoadWave() override;
};
