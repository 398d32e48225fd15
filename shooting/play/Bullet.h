#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerListener.h"

class Sniper;

// The sniper prototype's bullet: shown by the shot, it strikes the target whose trigger it enters
// or, after `showTime`, gives up; either way it goes back into the gun and the rig resets.
class Bullet : public engine::Component, public engine::physics::TriggerListener {
 public:
  Bullet() = default;
  Bullet(const Bullet&) = default;
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnTriggerEnter(engine::physics::Collider& other) override;
  // Hidden, back at its holder's start, and the rig reset; a pending give-up is called off.
  void Show();

  engine::Ref<engine::Entity> followedamera;
  engine::Vector3 cameraPos{0, 0, 0};
  float showTime = 0.2f;
  engine::Ref<engine::Entity> impactPrefab;
  engine::Ref<engine::Entity> particles;
  engine::Ref<Sniper> sniper;

 private:
  engine::Vector3 holderHome_{0, 0, 0};
  bool homeKnown_ = false;
};
