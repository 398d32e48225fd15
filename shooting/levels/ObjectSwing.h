#pragma once

#include "shooting/levels/RotateBasic.h"

// A pendulum: from its starting angle to +SwingAngle, then between -SwingAngle and +SwingAngle,
// one leg per SwingPeriod with a 0.1 s rest at each end; frame clock, written in physics steps.
class ObjectSwing : public RotateBasic {
 public:
  // One leg, seconds.
  float SwingPeriod = 0;
  float SwingAngle = 0;
  // Target of the running leg.
  float angle = 0;
  // Driven by the apex rest.
  float apexStopTime = 0;

  // The next leg.
  void StartRotate() override;
  void OnFirstFrame() override;

 protected:
  // The 0.1 s rest at the end of a leg.
  engine::Tween ApexRest();
};
