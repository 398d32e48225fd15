#pragma once

#include <vector>

#include "shooting/levels/RotateBasic.h"

// One scripted turn of a RotateMove: to `ro` over `time`, then a pause of `Stoptime`.
struct RotateData {
  float ro = 0;
  float time = 0;
  float Stoptime = 0;
};

// Scripted turns through a list, looping for ever, on the frame clock. Writes its own rotation
// (the angle on the one axis of X, Y or Z; a combined mask writes zero).
class RotateMove : public RotateBasic {
 public:
  std::vector<RotateData> rotateDatas;
  // Delay before the first turn.
  float waitTime = 0;
  int index = 0;
  // The current angle; the first turn starts from it.
  float Ro = -130;

  void StartRotate() override;
  // `Ro` := the axis component of the local rotation quaternion (not an angle).
  void SetRo();

  void OnFirstFrame() override;
  void FixedStep() override {}

 private:
  void Write();
};
