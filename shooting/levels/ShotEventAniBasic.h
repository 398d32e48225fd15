#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "shooting/levels/RotateType.h"

namespace GamEnum {
enum class AniType : int { Rotate = 0, Move = 1 };
}  // namespace GamEnum

// A chained animation played as its object's animation event: a list of turns (each to an angle
// on the axes of `rotateType`) or a move repeated for ever.
class ShotEventAniBasic : public engine::Component {
 public:
  struct AniLocusDasta {
    float angle = 0;
    float movetime = 0;
    engine::Easing m_Ease = engine::Easing::Linear;
  };
  struct MoveAni {
    engine::Ref<engine::Transform> pos;
    float MoveTime = 0;
    engine::Easing Ease = engine::Easing::Linear;
  };

  GamEnum::RotateType rotateType = GamEnum::RotateType::X;
  GamEnum::AniType anitype = GamEnum::AniType::Rotate;
  engine::Vector3 moveVector{0, 0, 0};
  std::vector<AniLocusDasta> Ani;
  std::vector<MoveAni> moveAnis;
  bool isPlayFinish = false;
  int index = 0;
  float angle = 0;

  // Plays the animation.
  void OpenEvent();
  void MoveRotateEvent();
  // The angle onto the object.
  void SetVertor();

  // Registers OpenEvent as its object's animation event.
  void OnFirstFrame() override;
};
