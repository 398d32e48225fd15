#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Player;

namespace SimpleShooting {

// A plain visible bullet: flies to a point and hides there.
class Bullet : public engine::Component {
 public:
  static constexpr float kArrive = 0.1f;
  Bullet() = default;
  Bullet(const Bullet&) = default;
  void OnFirstFrame() override;
  void OnEnabled() override;
  void FireTo(const engine::Vector3& destination);

  float speed = 300;
  engine::Ref<Player> player;
};

}  // namespace SimpleShooting
