#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "shooting/levels/RotateType.h"
#include "shooting/levels/TweenStateBasic.h"

// Tweens a number toward the x of its first point and nothing more: nothing applies the number to
// the object. Kept because templates may carry it.
class JumpMove : public TweenStateBasic {
 public:
  struct MoveDotData {
    engine::Ref<engine::Transform> pos;
    float MoveTime = 0;
    engine::Easing Ease = engine::Easing::Linear;
    float RotateAngle = 0;
    float RotateTime = 0;
  };

  std::vector<MoveDotData> MovePos;
  GamEnum::RotateType RotateType = GamEnum::RotateType::X;
  engine::Tween X_Tween;
  engine::Tween Y_Tween;
  engine::Tween StopTween;
  engine::Tween RotateTween;
  float m_X = 0;
  float m_Y = 0;
  int DotIndex = 0;

  void OnFirstFrame() override;
};
