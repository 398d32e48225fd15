#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// Shows one gun model of a row under its child "Camera", first among its siblings.
class ChangeGunManager : public engine::Component {
 public:
  static constexpr const char* kGunsParent = "Camera";
  ChangeGunManager() = default;
  ChangeGunManager(const ChangeGunManager&) = default;
  void OnFirstFrame() override;
  // A gun that is not under `gunsParent` is not shown (logged).
  void ChangeGun(engine::Entity* targetGun);

  engine::Ref<engine::Transform> gunsParent;
};
