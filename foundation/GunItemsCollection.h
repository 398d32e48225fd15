#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimatorController.h"

// The assets of one gun: its model template, its animation controller and its fire sound.
struct GunItem {
  GunItem() = default;
  GunItem(std::string name, engine::Entity* model, std::shared_ptr<engine::AnimatorController> controller,
          std::shared_ptr<engine::AudioClip> clip)
      : gunName(std::move(name)),
        gunModel(model),
        runtimeAnimatorController(std::move(controller)),
        fireClip(std::move(clip)) {}
  std::string gunName;
  engine::Ref<engine::Entity> gunModel;
  std::shared_ptr<engine::AnimatorController> runtimeAnimatorController;
  std::shared_ptr<engine::AudioClip> fireClip;
};

// Every gun's assets, indexed by the gun table's resourceID, and the two shell sound lists.
struct GunItemsCollection {
  std::vector<GunItem> allGunItems;
  std::vector<std::shared_ptr<engine::AudioClip>> normalBulletAudios;
  std::vector<std::shared_ptr<engine::AudioClip>> shotGunBulletAudios;
};
