#pragma once

#include "shooting/levels/Swing.h"

// The wobble of a shot target, by the target's style: a swinging target rocks about X, a round
// or a human-shaped target kicks back about Z and settles.
class TargetSwing : public Swing {
 public:
  enum class RoType : int { 摇晃靶子 = 0, 圆形靶子 = 1, 人形靶子 = 2 };

  RoType roType = RoType::摇晃靶子;

  void OnPlayer() override;
};
