#pragma once

#include "engine/core/Component.h"

// The hit-point carrier on every shootable target. The wave registry and the wave objects only
// refer to it, and the player reads whether it is a boss; its hit points and deaths are not built
// here.
class BossTarget : public engine::Component {
 public:
  bool isBoss = false;

  BossTarget() = default;
  BossTarget(const BossTarget&) = default;
};
