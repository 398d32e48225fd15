#pragma once

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "shooting/levels/TweenStateBasic.h"

// An item thrown up and falling back (out-quad up, in-quad down) after a wait, again and again or
// once; an object named as a balloon ("气球") rises instead and starts over from its place.
class ItemThrow : public TweenStateBasic {
 public:
  enum class ThrowDirection : int { X = 0, Y = 1, Z = 2 };

  // The object moved (own object when left empty).
  engine::Ref<engine::Entity> ThrowObj;
  // Show its first two children at every throw.
  bool isResetOpen = false;
  float MoveDis = 0;
  float RotateDir = 0;
  ThrowDirection dir = ThrowDirection::Y;
  // Seconds of one throw.
  float TotalTime = 0;
  float FlyTime = 0;
  // Wait before each throw (a balloon's 0 becomes a whole 0, 1 or 2 s, drawn once).
  float WaitTime = 0;
  // Remove the object after one throw.
  bool NeedDes = false;
  engine::Vector3 InitPos{0, 0, 0};
  engine::Vector3 InitRotation{0, 0, 0};
  engine::Vector3 AddPos{0, 0, 0};
  engine::Vector3 AddRotation{0, 0, 0};
  float time1 = 0;
  float waittime1 = 0;

  void OnFirstFrame() override;

 private:
  void ThrowCycle();
  void BalloonCycle();
  void Reset();
};
