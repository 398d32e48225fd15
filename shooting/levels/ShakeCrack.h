#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// A crack whose pieces jitter a little when a hard hit lands.
class ShakeCrack : public engine::Component {
 public:
  // Its direct children.
  std::vector<engine::Ref<engine::Transform>> transforms;

  // Every piece moves by up to 0.001 on each axis.
  void Shake();

  void OnFirstFrame() override;
};
