#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "shooting/levels/TweenStateBasic.h"

class BounceRotate;

// The conductor of a scene's swingers: starts one every `BounceperiodTime` seconds, in turn.
class BounceMananager : public TweenStateBasic {
 public:
  // The scene's one conductor.
  static engine::Ref<BounceMananager> _instacne;

  // Seconds between swings.
  float BounceperiodTime = 0;
  float time = 0;
  // The swingers, in turn order (two empty slots unless the scene gives the list).
  std::vector<engine::Ref<::BounceRotate>> tweens = std::vector<engine::Ref<::BounceRotate>>(2);
  // The swinger started last.
  engine::Ref<::BounceRotate> BounceRotate;
  int index = 0;

  // Into the first empty slot; a full list ignores it.
  void AddBounceTween(::BounceRotate* swinger);
  void StartBounsMove();

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnDestroyed() override;
};
