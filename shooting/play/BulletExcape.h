#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A trailing piece inside the sniper bullet: drifts sideways from the bullet while it flies.
class BulletExcape : public engine::Component {
 public:
  static constexpr float kDrift = 200.0f;
  BulletExcape() = default;
  BulletExcape(const BulletExcape&) = default;
  void OnFirstFrame() override;
  void Update() override;

  engine::Vector3 direction{0, 0, 0};
};
