#pragma once

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "foundation/GunPropertyData.h"
#include "shooting/play/eGunType.h"

// The base of the gun kinds: a plain object the player keeps as its current gun. It owns the gun
// model under the player's gun location and the model's animator, and takes the player's press,
// release and run through the operations below (each does nothing in the base).
class GunsBasic {
 public:
  // Builds the gun of a level: the model `go` replaces every child of the gun location `tr`, and
  // its animator takes the controller of entry `resourceId` of the game manager's gun assets.
  GunsBasic(int resourceId, const GunPropertyData& data, engine::Entity* go, engine::Transform* tr,
            GamEnum::eGunType tp);
  virtual ~GunsBasic() = default;
  GunsBasic(const GunsBasic&) = delete;
  GunsBasic& operator=(const GunsBasic&) = delete;

  // The gun of a kind, built as above.
  static std::shared_ptr<GunsBasic> Create(GamEnum::eGunType tp, int resourceId, const GunPropertyData& data,
                                           engine::Entity* go, engine::Transform* tr);

  // An accepted press on the touch surface.
  virtual void InShootState() {}
  // The release of that press, and the start of a run.
  virtual void OutShootState() {}
  // The start of a run, before OutShootState.
  virtual void OnPlayerMove() {}

  GamEnum::eGunType curGunType = GamEnum::eGunType::Pistol;
  engine::Ref<engine::Entity> _GunInstance;
  // Child "FirePoint" of the model: where bullets and muzzle effects start.
  engine::Ref<engine::Transform> firePoint;
  // The model's first animator (its triggers "Fire", "Fire1", "Fire2" and bool "Run").
  engine::Ref<engine::Animator> GunAnimator;
  // The last shot crossed a "Double" area (a target's death reads it for the slow motion).
  bool isShootDouble = false;

 protected:
  // A gun with no model (a stand-in in tests).
  GunsBasic() = default;
};
