#pragma once

#include "engine/core/Component.h"

// The hit-point carrier on every shootable target. The wave registry and the wave objects only
// refer to it; its hit points and deaths are not built here.
class BossTarget : public engine::Component {
 public:
  BossTarget() = default;
  BossTarget(const BossTarget&) = default;
};
