#pragma once

#include "shooting/play/GunsBasic.h"

// The sniper: a press (once the fire interval has passed) raises the scope, narrows the view and
// slows the waves' motions for at most 1 s of real time; the release fires the aimed shot and puts
// the view, the waves and the game's time scale back.
class SniperGuns : public GunsBasic {
 public:
  static constexpr float kAimFieldOfView = 30.0f;
  static constexpr float kFieldOfView = 60.0f;
  static constexpr float kSlowWaves = 0.2f;
  static constexpr float kBulletTimeRealSeconds = 1.0f;

  engine::RoutineHandle _BulletTime;
  bool _isAiming = false;

  SniperGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr, GamEnum::eGunType tp);

  void InShootState() override;
  void OutShootState() override;
  void DamageToken() override;
  // An aim in progress is let down: scope, view and waves back as after a shot, nothing fired.
  void PutAway() override;

 private:
  void Aim();
  void AimedShot();
  void EndAim();
};
