/*
 * Turns a press into an aim and its release into a shot. Aim hides the gun model, shows the scope,
 * narrows the view and slows the waves, while a routine on the player limits the slow-down.
 * AimedShot undoes this and shoots; PutAway undoes it without a shot. Both finish through EndAim,
 * which clears _isAiming.
 */
#include "shooting/play/SniperGuns.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "foundation/TiliManager.h"
#include "shooting/levels/WaveMananger.h"
#include "shooting/play/Player.h"
#include "shooting/play/ShootingUI.h"

namespace {
ShootingUI* Screen() {
  const Player* player = Player::_instance.Get();
  return player ? player->ShootUI.Get() : nullptr;
}

void ScaleWaves(float scale) {
  if (const WaveMananger* registry = WaveMananger::Get())
    for (LevelBasic* wave : registry->GetAllActiveLevelBasic())
      if (wave) wave->ScaleTween(scale);
}

void SetFieldOfView(float fov) {
  if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = fov;
}
}  // namespace

SniperGuns::SniperGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
                       GamEnum::eGunType tp)
    : GunsBasic(id, data, go, tr, tp) {
  fireNames = {"Fire", "Fire", "Fire"};
}

void SniperGuns::InShootState() {
  // Within the interval nothing happens: the release reopens the gate.
  if (IntervalPassed()) Aim();
}

// A release without an aim behind it must still reopen the gate, or the next press would not get
// through.
void SniperGuns::OutShootState() {
  if (!IntervalPassed() || !_isAiming)
    Reopen();
  else
    AimedShot();
}

void SniperGuns::DamageToken() { Reopen(); }

void SniperGuns::Aim() {
  _isAiming = true;
  if (engine::Entity* model = _GunInstance.Get()) model->SetActive(false);
  ShootingUI* screen = Screen();
  if (screen) screen->ShowScope(true);
  SetFieldOfView(kAimFieldOfView);
  if (screen) screen->ScopeCountDown(true);
  ScaleWaves(kSlowWaves);
  // A quick shot leaves the earlier timer running. If it were not stopped here, it would end this
  // aim's slow-down too soon.
  StopOnPlayer(_BulletTime);
  // When the time is up only the countdown and the slow waves end; the scope and the narrow view
  // stay until the release. The wait uses real time, so the game's time scale does not stretch it.
  _BulletTime = StartOnPlayer("_BulletTime", [this]() -> engine::Routine {
    co_await engine::Wait::RealSeconds(kBulletTimeRealSeconds);
    if (ShootingUI* s = Screen()) s->ScopeCountDown(false);
    ScaleWaves(1);
    _BulletTime = {};
  });
}

void SniperGuns::AimedShot() {
  if (ShootingUI* screen = Screen()) screen->ShowScope(false);
  // The fire interval counts from the release, not from the press that began the aim.
  LastShootTime = engine::Time::realTime();
  if (engine::Entity* model = _GunInstance.Get()) model->SetActive(true);
  Shoot();
  // Also ends a slow motion or fever slow-down; an empty-stamina pause keeps it for later.
  TiliManager::RequestTimeScale(1);
  EndAim();
}

void SniperGuns::EndAim() {
  if (ShootingUI* screen = Screen()) screen->ScopeCountDown(false);
  ScaleWaves(1);
  SetFieldOfView(kFieldOfView);
  _isAiming = false;
}

void SniperGuns::PutAway() {
  GunsBasic::PutAway();
  _BulletTime = {};
  // A gun that is not aiming stops here, so its model is not switched on while it is being put
  // away.
  if (!_isAiming) return;
  if (ShootingUI* screen = Screen()) screen->ShowScope(false);
  if (engine::Entity* model = _GunInstance.Get()) model->SetActive(true);
  EndAim();
}
