#pragma once

#include "shooting/play/GunsBasic.h"

// The pistol: one shot per press once the fire interval has passed; a press within it, and the
// shot's damage, reopen the input gate at once.
class PistolGuns : public GunsBasic {
 public:
  PistolGuns(int id, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr, GamEnum::eGunType tp);

  void InShootState() override;
  void DamageToken() override;
};
