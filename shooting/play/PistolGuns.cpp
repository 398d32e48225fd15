/*
 * Sorts a press by the fire interval: too early, it only reopens input; otherwise it fires, and
 * DamageToken reopens input.
 */
#include "shooting/play/PistolGuns.h"

PistolGuns::PistolGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
                       GamEnum::eGunType tp)
    : GunsBasic(id, data, go, tr, tp) {
  fireNames = {"Fire", "Fire", "Fire"};
}

void PistolGuns::InShootState() {
  if (!IntervalPassed())
    Reopen();
  else
    Fire();
}

void PistolGuns::DamageToken() { Reopen(); }
