#pragma once

#include "engine/core/Math.h"
#include "shooting/levels/WaveMoveScript.h"

// A waypoint mover that turns to a set pose at each waypoint: move, then turn to the waypoint's
// angle on the axes of `RotateType`. Repeats for ever with MovePeriod -1; with k >= 0 the path
// runs k + 2 times and the object stays at its last waypoint.
class PathMoverRotate : public WaveMoveScript {
 public:
  // The local Euler angles turned to at the current waypoint.
  engine::Vector3 rangle{0, 0, 0};

  void OnFirstFrame() override;
  void ObjectMove() override;
};
