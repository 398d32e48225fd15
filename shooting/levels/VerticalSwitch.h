#pragma once

#include "shooting/levels/ObjectSwing.h"

// A random flipper: rests at 0, flips to a random side (+/-SwingAngle), returns to 0, and so on;
// every move waits DeayTime first and rests 0.1 s after. The first, random delay (0 to DeayTime)
// is not the wave's to pause.
class VerticalSwitch : public ObjectSwing {
 public:
  float DeayTime = 0;
  float StopTime = 0;
  // Target of the next move.
  float RotateAngle = 0;

  void RandomRotataAngle();
  void StartRotate() override;
  void OnFirstFrame() override;

 private:
  float firstDelay_ = 0;
  engine::Tween firstDelayTween_;
};
