#pragma once

#include "shooting/levels/TweenStateBasic.h"

// An endless wobble: tilted by a fixed angle about Z, the object spins about X once a period.
class ConeRotate : public TweenStateBasic {
 public:
  // Fixed tilt about Z.
  float ExcursionAngle = 0;
  // Seconds per full turn about X.
  float RoatatePeriod = 0;
  float rotateX = 0;

  // Begins the wobble; returns the rotator.
  ConeRotate* OpStart();
  // Starts the endless spin tween.
  void CloseRoatate();
  engine::Tween GETtWEEN() const { return m_Tween; }

  void OnFirstFrame() override { OpStart(); }
  void FixedStep() override;
};
