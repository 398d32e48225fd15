#pragma once

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

// A wave placed by hand in a scene, not built by a loader: when created it pre-cuts every
// breakable under `Wave` around the centre of its renderer and shows the wave's children.
class Level_AD : public engine::Component {
 public:
  // The references its builder must set, checked when its scene or template is built.
  void ListWiring(engine::Wiring& wiring) const override;
  engine::Ref<engine::Entity> Barrier;  // kept as authored; nothing reads it
  engine::Ref<engine::Entity> Wave;

  Level_AD() = default;
  Level_AD(const Level_AD&) = default;

  void OnCreate() override;
};
