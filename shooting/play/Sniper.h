#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class GunBehaviour;
class GunsManager;

// The sniper prototype's camera rig: press to raise the scope, drag to aim, release to fire and
// watch the bullet in slow motion; the rig then turns back and reloads.
class Sniper : public engine::Component {
 public:
  enum class Phase { Idle = 0, Snipe = 1, Watch = 2, RunNext = 3 };
  static constexpr float kMissDistance = 400.0f;
  static constexpr float kTurnBackSpeed = 100.0f;
  static constexpr float kTurnBackTolerance = 0.1f;

  Sniper() = default;
  Sniper(const Sniper&) = default;
  void OnFirstFrame() override;
  void Update() override;

  void OnTouchPanelDown(engine::Transform* panel);
  void OnTouchPanelUp(engine::Transform* panel);
  void MoveNextLevel(engine::Vector3 targetPosition);
  void Reset();

  Phase CurrentPhase = Phase::Idle;
  engine::Ref<engine::Entity> virtualSurface;  // not read by code
  float distanceToVirtualSurface = 10;
  float viewRangeProportion = 0.01f;
  float smoothTime = 3;
  float bulletSpeed = 5;
  float bulletTime = 1;
  engine::Ref<GunsManager> gunsManager;
  engine::Ref<GunBehaviour> gunBehaviour;
  engine::Vector3 originalMousePoint{0, 0, 0};
  engine::Vector3 currentVelocity{0, 0, 0};
  bool touchOnScreen = false;

 private:
  engine::Routine AimThenSnipe();
  engine::Routine FireRoutine();
  engine::Routine TurnBack();
  void AimStep();
  void FlyStep();
  engine::Vector3 hitPoint_{0, 0, 0};
};
