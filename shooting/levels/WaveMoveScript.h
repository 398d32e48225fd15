#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"
#include "shooting/levels/MoveType.h"
#include "shooting/levels/RotateType.h"
#include "shooting/levels/TweenStateBasic.h"

// The waypoint mover of barriers: after its delay it goes to waypoint 0, then loops through the
// waypoints (pause, turn, move to the next, back to 0 after the last). The moves ignore the game's
// time scale: only the wave's own tween scale (ScaleTween) slows them.
class WaveMoveScript : public TweenStateBasic {
 public:
  struct moveData {
    // The waypoint: its local position is used.
    engine::Ref<engine::Transform> pos;
    // Pause before leaving the waypoint.
    float StopTime = 0;
    float RotateTime = 0;
    // Degrees added to the local y angle before leaving.
    float Rotate = 0;
    // Length of the move that arrives at this waypoint.
    float moveTime = 0;
    engine::Easing Ease = engine::Easing::OutQuad;
  };

  // Carried by the templates, read by no mover.
  GamEnum::MoveType m_MoveType = GamEnum::MoveType::Waypoints;
  std::vector<moveData> movePos;
  // Carried by the templates, read by no mover: the movers turn by their waypoints' angles only.
  bool IsLookAtMoveDot = false;
  engine::Ref<engine::Transform> LookAtTargte;
  // Loops of the waypoint sequence; -1 for ever.
  int MovePeriod = -1;
  GamEnum::RotateType RotateType = GamEnum::RotateType::X;
  // Destroy the object after one pass instead of looping.
  bool MoveOverIsDes = false;
  int moveDotIndex = 0;
  int period = 0;
  // Carried by the templates, read by no mover.
  float time = 0;
  // Jump to waypoint 0 at once, else move there in moveToLoopPosTime.
  bool Isinitialize = true;
  float moveToLoopPosTime = 0;
  // Delay before the motion starts, counted in fixed steps of game time.
  float WaitTime = 0;
  // The local position when the motion was set up.
  engine::Vector3 initPos{0, 0, 0};

  WaveMoveScript() = default;
  WaveMoveScript(const WaveMoveScript&) = default;

  // The set-up: keeps the local position, then the delay, then the motion. The wave loader runs
  // it again on a reused barrier; a running cycle is killed first.
  void OnFirstFrame() override;
  // The move to waypoint 0, then the loop. Nothing without waypoints (or with a waypoint unset,
  // logged).
  virtual void ObjectMove();
  // Back to the set-up position and the motion again.
  void ResetPos();

 private:
  void MoveLoop();
  bool WaypointsSet() const;
};
