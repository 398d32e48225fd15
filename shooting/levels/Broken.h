#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "shooting/levels/XiGuaShotBroken.h"

// An intact object and its pieces (its direct children), which a strong push can throw apart.
class Broken : public engine::Component {
 public:
  std::vector<XiGuaShotBroken::TranCommpot> xiGuaShotBrokens;
  engine::Ref<engine::Entity> WholeObj;

  // Hides the intact object and pushes every piece away from the player.
  void AddForeStrength();

  void OnFirstFrame() override;
};
