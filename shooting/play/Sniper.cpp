/*
 * Drives a sniper rig through the phases Idle, Snipe, Watch and RunNext. A press starts the gun's
 * aim routine, and Snipe begins when that ends; the release then fires and enters Watch. Update
 * steers the rig during Snipe and moves the bullet during Watch, towards the point that
 * FireRoutine stored in hitPoint_. Reset restores the time scale and turns the rig back, and only
 * the end of that turn makes the phase Idle again, so presses before then start no aim.
 */
#include "shooting/play/Sniper.h"

#include <glm/geometric.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "foundation/TiliManager.h"
#include "shooting/play/GunBehaviour.h"
#include "shooting/play/GunsManager.h"

namespace {
using engine::Vector3;

Vector3 Pointer() {
  const engine::Vector2 p = engine::Input::pointerPosition();
  return Vector3(p.x, p.y, 0);
}

engine::Vector2 ScreenCentre() {
  return engine::Vector2(static_cast<float>(engine::Screen::width() / 2),
                         static_cast<float>(engine::Screen::height() / 2));
}

}  // namespace

void Sniper::OnFirstFrame() {
  if (engine::Transform* root = transform().Child("GunRoot")) {
    gunsManager = root->entity().Get<GunsManager>();
    gunBehaviour = root->entity().Get<GunBehaviour>();
  }
  if (!gunsManager || !gunBehaviour) engine::Log::Error("Sniper: no gun root with its gun manager and behaviour");
}

// The drag origin is stored on each press, but only an Idle rig starts to aim. The phase stays
// Idle while the scope rises, so touchOnScreen marks that a press is behind it.
void Sniper::OnTouchPanelDown(engine::Transform* panel) {
  originalMousePoint = Pointer();
  if (panel) panel->SetAsLastSibling();
  if (CurrentPhase != Phase::Idle) return;
  StartRoutine("Aim", AimThenSnipe());
  touchOnScreen = true;
}

engine::Routine Sniper::AimThenSnipe() {
  if (GunBehaviour* gun = gunBehaviour.Get()) co_await gun->Aim();
  CurrentPhase = Phase::Snipe;
}

// A release in Snipe fires. A release while the scope is still rising cancels the aim, and in the
// other phases it only moves the panel and clears the touch flag.
void Sniper::OnTouchPanelUp(engine::Transform* panel) {
  if (panel) panel->SetAsFirstSibling();
  if (CurrentPhase == Phase::Snipe) {
    StartRoutine("Fire", FireRoutine());
  } else if (CurrentPhase == Phase::Idle && touchOnScreen) {
    // Ends AimThenSnipe before it can set Snipe; otherwise the rig would enter Snipe with no
    // finger on the screen.
    StopAllRoutines();
    if (GunBehaviour* gun = gunBehaviour.Get()) gun->CancelAim();
  }
  touchOnScreen = false;
}

void Sniper::Update() {
  if (CurrentPhase == Phase::Snipe && engine::Input::pointerPressed()) AimStep();
  if (CurrentPhase == Phase::Watch) FlyStep();
}

void Sniper::AimStep() {
  // A drag of 200 pixels to the right at 0.01 gives x = 2. With the rig at z = 0 and a distance of
  // 10 the aim is (2, 0, 10), about 11 degrees to the right.
  const Vector3 moved = (Pointer() - originalMousePoint) * viewRangeProportion;
  const Vector3 aim(moved.x, moved.y, transform().position().z + distanceToVirtualSurface);
  // SmoothDamp carries its speed from frame to frame in currentVelocity, which FireRoutine clears
  // so that the next aim starts from rest.
  const Vector3 forward =
      engine::math::SmoothDamp(transform().forward(), aim, currentVelocity, smoothTime, engine::Time::delta());
  // A zero vector has no direction to look along, so that frame keeps the old rotation.
  if (glm::length(forward) > 0) transform().LookAt(transform().position() + forward);
}

engine::Routine Sniper::FireRoutine() {
  // Zero stands for "nothing hit"; FlyStep tests for exactly this value.
  hitPoint_ = Vector3(0);
  if (const engine::Camera* camera = engine::Camera::main())
    if (const auto hit = engine::physics::Physics::Ray(camera->ScreenPointToRay(ScreenCentre())))
      hitPoint_ = hit->point;
  GunBehaviour* gun = gunBehaviour.Get();
  if (gun) gun->Fire();
  CurrentPhase = Phase::Watch;
  currentVelocity = Vector3(0);
  if (engine::Entity* bullet = gun ? gun->GetBullet() : nullptr)
    bullet->SetActive(true);
  else
    engine::Log::Error("Sniper: no bullet to fire");
  // With the default bulletTime of 1 the game runs at normal speed; a lower value slows it until
  // Reset asks for 1 again.
  engine::Time::SetTimeScale(bulletTime);
  // Nothing here waits, so this co_return is what makes the function a coroutine.
  co_return;
}

// The bullet's holder flies, so its trailing pieces go with it.
void Sniper::FlyStep() {
  GunBehaviour* gun = gunBehaviour.Get();
  engine::Entity* bullet = gun ? gun->GetBullet() : nullptr;
  if (!bullet || !bullet->activeSelf()) return;
  engine::Transform& flying = bullet->transform().parent() ? *bullet->transform().parent() : bullet->transform();
  Vector3 to = hitPoint_;
  // After a miss the bullet heads for the point kMissDistance ahead of the screen centre, worked
  // out anew each frame from the camera.
  if (to == Vector3(0))
    if (const engine::Camera* camera = engine::Camera::main()) {
      const engine::Vector2 c = ScreenCentre();
      to = camera->ScreenToWorldPoint(Vector3(c.x, c.y, kMissDistance));
    }
  flying.SetPosition(engine::math::MoveTowards(flying.position(), to, bulletSpeed * engine::Time::delta()));
}

// The turn back and the gun's Pull start together; the phase does not change until TurnBack has
// finished.
void Sniper::Reset() {
  TiliManager::RequestTimeScale(1);
  StartRoutine("TurnBack", TurnBack());
  if (GunBehaviour* gun = gunBehaviour.Get()) gun->Pull();
}

engine::Routine Sniper::TurnBack() {
  while (glm::length(transform().localEulerAngles()) > kTurnBackTolerance) {
    const engine::Quaternion now = transform().localRotation();
    const float angle = glm::degrees(glm::angle(now));
    const float step = kTurnBackSpeed * engine::Time::delta();
    // At 100 degrees per second a frame of 0.02 s gives a step of 2. From 30 degrees, slerp by
    // 2/30 leaves 28. An angle within one step goes straight to identity, which also keeps a zero
    // angle out of the division.
    transform().SetLocalRotation(angle <= step ? engine::math::Identity()
                                               : glm::slerp(now, engine::math::Identity(), step / angle));
    if (angle <= step) break;
    co_await engine::Wait::NextFrame();
  }
  // The loop may stop with up to kTurnBackTolerance left over, so the rotation is set exactly
  // before presses count again.
  transform().SetLocalRotation(engine::math::Identity());
  CurrentPhase = Phase::Idle;
}

// RunNext blocks aiming during the run. Reset follows only when the gun's own routine is done, or
// at once if there is no gun.
void Sniper::MoveNextLevel(engine::Vector3 targetPosition) {
  CurrentPhase = Phase::RunNext;
  StartRoutine("RunNext", [this, targetPosition]() -> engine::Routine {
    if (GunBehaviour* gun = gunBehaviour.Get()) co_await gun->RunNext(targetPosition);
    Reset();
  });
}
