#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "shooting/levels/WaveLoader.h"
#include "shooting/levels/Wave_LevelBasicInfo.h"

// The arena: three lanes, each a line of the wave registry, with no track and no barriers. Each
// wave hangs on one of its lane's two points and its target pops up there, then slides to the
// other; one target in five is a bomb that must not be shot and vanishes by itself.
class WaveLoader_Arena : public WaveLoader {
 public:
  static constexpr const char* kBombPath = "LevelPrefeb/BombTarget/BombTarget";
  static constexpr const char* kBombKey = "BombTarget";
  static constexpr int kLanes = 3;
  static constexpr int kFirstWavesPerLane = 2;
  // A lane keeps at most this many live waves; the oldest goes back to the pool.
  static constexpr size_t kMaxLaneWaves = 3;
  // Draws in [0, 10) at most this are bombs.
  static constexpr int kBombDrawMax = 1;
  static constexpr float kPopUpWait = 0.3f;
  static constexpr float kMinMoveTime = 1.9f, kMaxMoveTime = 3.0f;
  // A bomb outlives its slide by this.
  static constexpr float kBombGrace = 0.6f;

  engine::Ref<engine::Entity> _target;
  std::string _EnvironmentName;
  std::vector<engine::Ref<engine::Transform>> _basciParents;
  std::map<int, Wave_LevelBasicInfo> _DicLineWaveIndex;

  explicit WaveLoader_Arena(LoadWave* lw);

  // One more wave on the lane; past three live ones the lane's oldest is retired.
  void InstanceWaveInLevel(int line) override;
  // Two waves on every lane, lanes in the order 0, 1, 2, 0, 1, 2.
  void InfoLoadWave() override;
  // The lane's two points in a random order (`lineNum` is the lane + 1); false, with both left
  // none, when the scene has no such points.
  bool GetBasicPos(int lineNum, engine::Transform*& born, engine::Transform*& move) const;
  // Wave `i` of lane `line`, hung on `levelBasicParent`, its target sliding toward `moveTarget`.
  LevelBasic* InstanceWave(int line, int i, engine::Transform* levelBasicParent, engine::Transform* moveTarget);
  // 1 + 0.05 x the saved arena level: how much faster the targets slide.
  static float GetMoveSpeed();
  // Kept from an earlier arena, started by nothing: InstanceWaveInLevel after 0.3 s of game time,
  // run on the loader's LoadWave.
  engine::Routine DelayInstanceWave(int line);
  // Kept from an earlier arena, called by nothing: the rally's speed of the next wave.
  static float GetRallySpeed();
};
