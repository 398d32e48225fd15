#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "shooting/levels/RotateType.h"

// Knocks over its transforms one per call: each turns from its present angle to `m_ro`.
class RotateOne : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> transforms = std::vector<engine::Ref<engine::Transform>>(2);
  GamEnum::RotateType RotateType = GamEnum::RotateType::X;
  int index = 0;
  float time = 0.3f;
  float m_ro = -90;

  // The next transform; nothing past the end of the list.
  void Ro();
};
