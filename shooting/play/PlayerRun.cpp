/*
 * Carries the player forward to the next stop. StartRunning enters the running state, while
 * PlayerRun, at once or through DelayRun, sets destination and starts RunNext. RunNext moves the
 * transform once per physics step, then clears the running flag, the Run animation and the input
 * flag before it raises StopRunningEvent.
 */
#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

void Player::StartRunning() {
  if (GunUsing) GunUsing->OnPlayerMove();
  _isRunning = true;
  SetHandleInput(true);
  if (GunUsing) GunUsing->OutShootState();
  if (ShootingUI* screen = ShootUI.Get()) screen->ShowAim(false);
  StartRunningEvent.Raise();
}

void Player::DelayRun() {
  // The routine keeps no pointer across the wait; it looks the player up afterwards and does
  // nothing if there is none.
  StartRoutine("_DelayRun", []() -> engine::Routine {
    co_await engine::Wait::Seconds(kDelayRunSeconds);
    if (Player* player = _instance.Get()) player->PlayerRun();
  });
}

void Player::PlayerRun() {
  destination = transform().position() + engine::Vector3(0, 0, kRunDistance);
  StartRoutine("RunNext", RunNext());
}

engine::Routine Player::RunNext() {
  if (ShootingUI* screen = ShootUI.Get()) screen->ShowTargetHp(false);
  if (GunUsing && GunUsing->GunAnimator) GunUsing->GunAnimator->SetBool("Run", true);
  // One move per physics step, each the distance of one fixed step at the running speed.
  const float step = speed * engine::Time::fixedStep();
  while (glm::distance(transform().position(), destination) > kArriveDistance) {
    const engine::Vector3 here = transform().position();
    const engine::Vector3 toGo = destination - here;
    const float left = glm::length(toGo);
    // The last step lands on destination instead of passing it: with step 0.2, 1.0 left moves a
    // fifth of the way, 0.1 left goes straight there.
    transform().SetPosition(left <= step ? destination : here + toGo * (step / left));
    co_await engine::Wait::FixedStep();
  }
  transform().SetPosition(destination);
  if (const WaveMananger* registry = WaveMananger::Get())
    if (const BossTarget* next = registry->GetCurrentTarget(0); next && next->isBoss)
      co_await engine::Wait::RealSeconds(kBossArriveRealSeconds);
  ShootingUI* screen = ShootUI.Get();
  if (screen) screen->InitHp();
  if (GunUsing && GunUsing->GunAnimator) GunUsing->GunAnimator->SetBool("Run", false);
  _isRunning = false;
  SetHandleInput(false);
  if ((screen = ShootUI.Get())) {
    screen->ShowAim(true);
    screen->ShowTargetHp(true);
  }
  StopRunningEvent.Raise();
}
