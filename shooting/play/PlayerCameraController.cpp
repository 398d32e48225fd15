/*
 * Drives the camera animator, either by playing the whole shake or by moving a normalized time
 * each frame from a random start. Every partial shake that runs to its end writes 0, the rest
 * pose.
 */
#include "shooting/play/PlayerCameraController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace PlayerSpace {

void PlayerCameraController::OnFirstFrame() { SetNormalizedTime(0); }

void PlayerCameraController::AffectedBySkill() {
  if (engine::Animator* a = animator.Get()) a->Play(kIntactShake, 0);
}

void PlayerCameraController::AffectedByFire(float duration) { StartRoutine("CameraShake", CameraShake(duration)); }

engine::Routine PlayerCameraController::CameraShake(float duration) {
  startAnimationFrame = engine::Random::Range(0.0f, 3.0f) / 10.0f;
  float timer = 0;
  if (duration <= 0) {
    SetNormalizedTime(0);
    co_return;
  }
  // This covers 0.1 of the animation: over 0.5 seconds the speed is 0.2, so a start of 0.2 heads
  // towards 0.3. The check above keeps the division away from zero.
  playSpeed = 0.1f / duration;
  while (true) {
    SetNormalizedTime(startAnimationFrame + playSpeed * timer);
    co_await engine::Wait::NextFrame();
    timer += engine::Time::delta();
    if (timer >= duration) {
      SetNormalizedTime(0);
      co_return;
    }
  }
}

void PlayerCameraController::SetNormalizedTime(float value) {
  if (engine::Animator* a = animator.Get()) a->SetFloat(kNormalizedTime, value);
}

}  // namespace PlayerSpace
