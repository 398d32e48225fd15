/*
 * Keeps one routine on the player that fires while _isShooting holds; the release clears the flag,
 * stops the routine and reopens the gate.
 */
#include "shooting/play/SubmachineGuns.h"

#include "engine/core/Time.h"

SubmachineGuns::SubmachineGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
                               GamEnum::eGunType tp)
    : GunsBasic(id, data, go, tr, tp) {
  fireNames = {"Fire", "Fire1", "Fire2"};
}

void SubmachineGuns::InShootState() {
  // A second press during a hold must not start a second routine.
  if (_isShooting) {
    Reopen();
    return;
  }
  _isShooting = true;
  holdFire_ = StartOnPlayer("HoldFire", [this]() -> engine::Routine {
    while (_isShooting) {
      co_await engine::Wait::Until([this] { return engine::Time::realTime() > LastShootTime + ShootInvernal; });
      // The flag may have been cleared during the wait, so it is tested again before firing.
      if (_isShooting) Fire();
    }
  });
}

void SubmachineGuns::OutShootState() {
  _isShooting = false;
  StopShooting();
}

void SubmachineGuns::OnPlayerMove() { StopShooting(); }

void SubmachineGuns::StopShooting() {
  StopOnPlayer(holdFire_);
  Reopen();
}

void SubmachineGuns::PutAway() {
  GunsBasic::PutAway();
  holdFire_ = {};
  _isShooting = false;
}
