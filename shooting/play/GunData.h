#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

// One gun of the sniper prototype's collection: its look, its sight mode ("IronSight",
// "CrossSight", "DoubleScope" or "ShotGun") and its fire sound.
struct GunData {
  std::string name;
  std::shared_ptr<engine::Sprite> icon;
  engine::Ref<engine::Entity> model;  // not read by code
  std::shared_ptr<engine::Sprite> GunSightImage;
  std::string gunSightMode;
  std::shared_ptr<engine::AudioClip> fireSound;
};
