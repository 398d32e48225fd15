/*
 * Fires once per press if the fire interval has passed; an early press or a damage token just
 * reopens the gate.
 */
#include "shooting/play/ShotGuns.h"

ShotGuns::ShotGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr, GamEnum::eGunType tp)
    : GunsBasic(id, data, go, tr, tp) {
  fireNames = {"Fire", "Fire", "Fire"};
}

void ShotGuns::InShootState() {
  if (!IntervalPassed())
    Reopen();
  else
    Fire();
}

void ShotGuns::DamageToken() { Reopen(); }
