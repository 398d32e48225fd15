#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/levels/MoveType.h"
#include "shooting/levels/TweenStateBasic.h"

// From waypoint to waypoint once, with a stop before and after each move and a turn during the
// second stop; the object is removed after the last waypoint.
class PathRoll : public TweenStateBasic {
 public:
  struct moveData {
    engine::Ref<engine::Transform> pos;
    float StopTime = 0;
    float RotateTime = 0;
    // Degrees added to the local y angle.
    float Rotate = 0;
    float moveTime = 0;
  };

  GamEnum::MoveType m_MoveType = GamEnum::MoveType::Waypoints;
  bool IsLookAtMoveDot = false;
  engine::Ref<engine::Transform> LookAtTargte;
  int MovePeriod = 0;
  int period = 0;
  std::vector<moveData> movePos;
  int moveDotIndex = 0;
  // Driven by the stops.
  float mm_Time = 0;

  void OnFirstFrame() override;

 private:
  void Leg();
  engine::Tween Stop(float seconds);
};
