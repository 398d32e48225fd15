#pragma once

#include <vector>

#include "shooting/levels/RotateBasic.h"

// One segment of a RotateSpeed: `Speed` degrees a second for `time` seconds (slowing to half
// speed by its end with `Ease`), then a pause of `Stoptime`.
struct M_RotateData {
  float time = 0;
  float Stoptime = 0;
  float Speed = 0;
  bool Ease = false;
};

// Segments of turning at a speed, played once, on the frame clock; the angle adds up and is
// never reset. Writes its own rotation (X, Y or Z; a combined mask writes zero).
class RotateSpeed : public RotateBasic {
 public:
  std::vector<M_RotateData> rotateDatas;
  float waitTime = 0;
  int index = 0;
  // Seconds into the running segment.
  float Ro = 0;
  float angle = 0;

  void StartRotate() override;
  void SetRo();

  void OnFirstFrame() override;
  void FixedStep() override {}

 private:
  void Step(const M_RotateData& d, float played);
};
