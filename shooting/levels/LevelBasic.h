#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/levels/BossTarget.h"
#include "shooting/levels/TweenStateBasic.h"

// A wave object on the track: the holders of its barrier and target, and the motion scripts
// under it that the wave registry pauses, resumes and slows together. The registry drives it
// through prepare (barrier shown), active (target shown) and exit.
class LevelBasic : public engine::Component {
 public:
  std::vector<engine::Ref<TweenStateBasic>> tweenStateBasics;
  engine::Ref<BossTarget> ShootTarget;
  engine::Ref<engine::Entity> BarrierObj;
  // The wave's line: 0 outside arena levels, the lane 0-2 in arena levels.
  int LineInArena = 0;
  engine::Ref<engine::Transform> Barrier;
  engine::Ref<engine::Transform> Target;

  LevelBasic() = default;
  // A copy collects its own motion scripts when it is registered.
  LevelBasic(const LevelBasic& other);

  virtual void OnPrepare() = 0;
  virtual void OnActive() = 0;
  virtual void OnExit() = 0;
  virtual void CutWave() = 0;
  virtual void LoadWave() = 0;

  // Pauses every collected motion script that still exists.
  void Stop();
  // Plays them forward again.
  void OnPau();
  // Collects every motion script under the wave object, inactive ones included.
  void InitTweenStateBasic();
  void ScaleTween(float value);

  // Back in the pool (or hidden): the scripts are forgotten, and so are the target and the
  // barrier, which went back to the pool on their own; a reused wave starts with neither.
  void OnDisabled() override;
};
