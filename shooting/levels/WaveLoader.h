#pragma once

#include <string>

#include "engine/core/Entity.h"
#include "shooting/levels/WaveType.h"

class LoadWave;
class LevelBasic;

// Decides which waves a level consists of; InstanceWave is the one way a wave is built on the
// track (a pooled segment every second wave, the wave object, its target and barrier).
class WaveLoader {
 public:
  // The most segments kept live; building past it retires the oldest with its waves.
  static constexpr size_t kMaxSegments = 3;

  LoadWave* LW = nullptr;
  // The normal target's name for this loader: the configured default name with a random suffix
  // in [0, DeafultTargetCount), none for 0.
  std::string _TargetName;

  explicit WaveLoader(LoadWave* lw);
  virtual ~WaveLoader() = default;
  WaveLoader(const WaveLoader&) = delete;
  WaveLoader& operator=(const WaveLoader&) = delete;

  // One more wave on a line.
  virtual void InstanceWaveInLevel(int line) = 0;
  // The first waves.
  virtual void InfoLoadWave() = 0;

  // Builds wave `i` and registers it; the wave object, or none when nothing could be built (no
  // wave template or segment template, logged). A name without a template leaves that part out
  // (logged by the registry). `waveType` is not read.
  LevelBasic* InstanceWave(int i, GamEnum::WaveType waveType, const std::string& TargteName,
                           const std::string& BarrierName, const std::string& TargetBossName,
                           engine::Entity* normalTarget, bool isBoss, int maxHp, float speed,
                           const std::string& enviName);
  // Destroys every Level component on the object, the last first.
  static void RemoveCommput(engine::Entity* o);

 protected:
  // Past kMaxSegments live segments, the oldest goes back to the pool with its waves, their
  // barriers and targets.
  void RetireOldestSegment();

 private:
  engine::Entity* NewSegment(const std::string& enviName);
  void PlaceTarget(LevelBasic& wave, const std::string& name, engine::Entity* normalTarget, bool isBoss, int maxHp);
  void PlaceBarrier(LevelBasic& wave, const std::string& name, bool isBoss, float speed);
};
