#pragma once

#include <functional>
#include <vector>

#include "shooting/levels/RotateBasic.h"

// The barrier rotator: forward turn, pause, then back (or a snap to 0), for ever, in physics
// steps. The wave loader divides `RotateTime` by the wave's speed and runs Start() again on a
// reused barrier, which ends the running cycle and begins a new one on the same fields (`isOpen`
// kept, the angle multiplied again). Joins the debug registry when it starts.
class ObjectRotate : public RotateBasic {
 public:
  // Pause after each forward turn, seconds.
  float StopTime = 0;
  // Delay before every forward turn but the first, seconds.
  float WaitTime = 0;
  // Run at the end of every forward turn.
  std::vector<std::function<void()>> TurnEndAction;
  // True once the first forward turn has ended.
  bool isOpen = false;
  // Factor on `RoatateAngle` at every cycle start (-1 reverses the direction each cycle).
  float AngelBeiShu = 1;

  ObjectRotate() = default;
  // Callbacks point into the original's world: a copy starts without them.
  ObjectRotate(const ObjectRotate& other);

  // The start operation: from the present angle when `DontToZero`, then the cycle.
  void Start();
  void SetInitRotate();
  void StartRotate() override;

  void OnFirstFrame() override;
  // Debug keys: F pauses every registered motion, G resumes them.
  void Update() override;

 private:
  void ForwardTurn(bool afterDelay);
  void TurnEnded(bool afterDelay);
  void ReturnTurn();
};
